// Put into the page before its scripts run (the benchmark's instrument): records, at every
// animation frame, a signature of what the program's canvas shows and when, and when Enter
// went down. The canvas keeps its drawing between frames so that it can be read.
(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    if (/webgl/.test(type)) attributes = { ...attributes, preserveDrawingBuffer: true };
    return getContext.call(this, type, attributes);
  };
  const small = document.createElement('canvas');
  small.width = 160;
  small.height = 128;
  const context = small.getContext('2d', { willReadFrequently: true });
  const record = { frames: [], enters: [], lives: [] };
  window.pelkoFrames = record;
  const signature = () => {
    const canvases = [...document.querySelectorAll('canvas')];
    const canvas = canvases.sort((a, b) => b.width * b.height - a.width * a.height)[0];
    if (!canvas || !canvas.width) return 0;
    context.drawImage(canvas, 0, 0, small.width, small.height);
    const data = context.getImageData(0, 0, small.width, small.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; i += 1) hash = Math.imul(hash ^ data[i], 16777619);
    return hash >>> 0;
  };
  // Read after the frame's callbacks, the program's drawing among them, have run: the time is
  // when that frame's drawing was done.
  const frame = () => {
    setTimeout(() => {
      const hash = signature();
      const last = record.frames[record.frames.length - 1];
      if (!last || last.hash !== hash) record.frames.push({ t: performance.now(), hash });
    }, 0);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') record.enters.push(e.timeStamp);
  }, true);
  const watch = () => {
    const live = document.getElementById('pelko-live');
    if (!live) return setTimeout(watch, 20);
    new MutationObserver(() => record.lives.push(performance.now()))
      .observe(live, { childList: true, characterData: true, subtree: true });
  };
  watch();
})();
