#!/usr/bin/env python3
"""The site's server (scripts/web/serve.py) with the faults a real server has, for the tests.

    fault_server.py --faults FILE --port N DIR

FILE is read again for every request; its first line is the fault, then the names of the
files it hits (none: every file). Empty or missing, the server answers as serve.py does.

  404, 500   that status, with a short error page
  listing    the folder's directory listing, as a server gives for a folder with no index
  cut        the first half of the file, uncompressed, with no length and the connection then
             closed: to HTTP a complete answer, so only the file's own size or sum shows it
  stall      no answer at all, the connection kept open while the fault stands
"""
import argparse
import functools
import http.server
import importlib.util
import os
import sys
import threading

here = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location(
    "serve", os.path.join(here, "..", "..", "scripts", "web", "serve.py"))
serve = importlib.util.module_from_spec(found)
found.loader.exec_module(serve)

STOP = threading.Event()


class Handler(serve.Handler):
    faults = None

    def fault(self):
        try:
            with open(self.faults, encoding="utf-8") as f:
                words = f.read().split()
        except FileNotFoundError:
            return None
        if not words:
            return None
        name = self.path.split("?")[0].rsplit("/", 1)[-1] or "index.html"
        return words[0] if len(words) == 1 or name in words[1:] else None

    def send_head(self):
        fault = self.fault()
        if fault in ("404", "500"):
            self.send_error(int(fault))
            return None
        if fault == "listing":
            return self.list_directory(self.directory)
        if fault == "stall":
            # Until the fault is taken away: then the connection closes with no answer, and the
            # browser's request ends as a failure instead of hanging on.
            while self.fault() == "stall" and not STOP.wait(0.1):
                pass
            self.close_connection = True
            return None
        if fault == "cut":
            return self.send_cut()
        return super().send_head()

    def send_cut(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        with open(path, "rb") as f:
            data = f.read()
        self.protocol_version = "HTTP/1.0"
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.end_headers()
        self.wfile.write(data[: len(data) // 2])
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--faults", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("dir")
    args = parser.parse_args()
    Handler.faults = args.faults
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    server.daemon_threads = True
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        STOP.set()
    return 0


if __name__ == "__main__":
    sys.exit(main())
