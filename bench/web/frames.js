// Put into the page before its scripts run (the benchmark's instrument): when the program
// draws (the first WebGL draw call of each of its frames, or with Qt 6.8, which draws each window
// into a canvas of its own, the first picture put into one) and when Enter went down, on the
// page's own clock. Wrapping the calls costs next to nothing; reading the canvas back would
// slow every frame.
(() => {
  const record = { draws: [], enters: [] };
  window.pelkoFrames = record;
  const calls = [[window.WebGLRenderingContext, 'drawArrays'],
    [window.WebGLRenderingContext, 'drawElements'], [window.WebGL2RenderingContext, 'drawArrays'],
    [window.WebGL2RenderingContext, 'drawElements'],
    [window.CanvasRenderingContext2D, 'putImageData']].filter(([c]) => c);
  for (const [type, name] of calls) {
    const proto = type.prototype;
    {
      const original = proto[name];
      proto[name] = function (...args) {
        const now = performance.now();
        const last = record.draws[record.draws.length - 1];
        if (last === undefined || now - last > 4) record.draws.push(now);
        // The one-label window does not tell the page that it runs, as the program does
        // before its first window: its first drawing does.
        if (last === undefined && window.pelkoFloor) window.pelkoPage?.started();
        return original.apply(this, args);
      };
    }
  }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') record.enters.push(e.timeStamp);
  }, true);
})();
