#!/usr/bin/env python3
"""The site's offer of its source, as a visitor follows it: the page's "source" link, served by
scripts/web/serve.py, answers 200 with the source tarball that lies beside the program, which
unpacks to the tree of this version; LICENCE.txt names the same file.

    source_link.py SITE
"""
import html.parser
import urllib.error
import urllib.parse
import io
import subprocess
import sys
import tarfile
import urllib.request
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self._href = {}, None

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self._href = dict(attrs).get("href")

    def handle_data(self, data):
        if self._href is not None and data.strip():
            self.links[data.strip()] = self._href

    def handle_endtag(self, tag):
        if tag == "a":
            self._href = None


def main(site):
    site = Path(site)
    failures = []
    server = subprocess.Popen([sys.executable, str(REPO / "scripts/web/serve.py"), "--port", "0",
                               str(site)], stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().strip()
        page = Links()
        page.feed(urllib.request.urlopen(base).read().decode("utf-8"))
        href = page.links.get("source")
        if not href:
            return [f"the page has no link named source: {page.links}"]
        url = urllib.parse.urljoin(base, href)
        if not url.startswith(base):
            return [f"the source link {href} leads off the site"]
        try:
            with urllib.request.urlopen(url) as answer:
                status, body = answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return [f"the source link {href} answers {error.code}"]
        local = site / Path(href).name
        if status != 200:
            failures.append(f"the source link {href} answers {status}")
        if not local.is_file() or body != local.read_bytes():
            failures.append(f"the source link {href} does not answer with the tarball {local.name}")
        version = next(l.split("=", 1)[1] for l in (REPO / "project.conf").read_text().splitlines()
                       if l.startswith("version="))
        with tarfile.open(fileobj=io.BytesIO(body), mode="r:xz") as tar:
            names = set(tar.getnames())
        for needed in ("CMakeLists.txt", "scripts/web/build.sh", "QT-SOURCES.txt"):
            if f"pelko-{version}/{needed}" not in names:
                failures.append(f"the tarball {href} has no pelko-{version}/{needed}")
        if Path(href).name not in (site / "LICENCE.txt").read_text(encoding="utf-8"):
            failures.append(f"LICENCE.txt does not name {Path(href).name}")
    finally:
        server.terminate()
        server.wait()
    return failures


if __name__ == "__main__":
    problems = main(sys.argv[1])
    for p in problems:
        print(f"FAIL: {p}", file=sys.stderr)
    sys.exit(1 if problems else 0)
