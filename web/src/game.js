// The WebAssembly game's C functions, wrapped once. Everything the page asks
// the game goes through here, so the rest of the page never touches the heap.

const EMPTY = new Float32Array(0);
export const VIEW_STRIDE = 16;

// JSON from the game, or `fallback` when it sends none or garbage: a frame
// must never stop over one bad answer.
export function parseJson(text, fallback) {
  if (typeof text !== 'string' || text === '') return fallback;
  try {
    return JSON.parse(text);
  } catch {
    return fallback;
  }
}

export function bindGame(M) {
  const f = (name, ret, args) => M.cwrap(name, ret, args);
  const g = {
    boot: f('fps_boot', 'number', ['number']),
    lastError: f('fps_last_error', 'string', []),
    advance: f('fps_advance', 'number', ['number']),
    stepMs: f('fps_step_ms', 'number', []),
    setViewport: f('fps_set_viewport', null, ['number', 'number']),
    ui: f('fps_ui', 'string', []),
    env: f('fps_env', 'string', []),
    sounds: f('fps_sounds', 'string', []),
    takeUrls: f('fps_take_urls', 'string', []),
    storageStatus: f('fps_storage_status', 'string', []),
    storageNote: f('fps_storage_note', 'string', []),
    axis: f('fps_axis', null, ['string', 'number']),
    button: f('fps_button', null, ['string', 'number']),
    press: f('fps_press', 'number', ['number']),
    setValue: f('fps_set_value', 'number', ['number', 'number']),
    autopilot: f('fps_autopilot', null, ['number', 'string']),
    state: f('fps_state', 'string', []),
  };
  // Texts a player types (a name pasted from anywhere) and the sim's arguments
  // go in through the heap, not the stack: cwrap copies a 'string' argument
  // onto the module's stack, which a long enough paste overflows.
  const withHeapString = (text, fn) => {
    const s = String(text);
    const size = M.lengthBytesUTF8(s) + 1;
    const ptr = M._malloc(size);
    if (!ptr) return 0;
    try {
      M.stringToUTF8(s, ptr, size);
      return fn(ptr);
    } finally {
      M._free(ptr);
    }
  };
  const setTextAt = f('fps_set_text', 'number', ['number', 'number', 'number']);
  g.setText = (id, text, end) => withHeapString(text, (ptr) => setTextAt(id, ptr, end));
  const simAt = f('fps_sim', 'number', ['number']);
  g.sim = (argsJson) => withHeapString(argsJson, (ptr) => M.UTF8ToString(simAt(ptr)));
  const viewPtr = f('fps_view', 'number', []);
  const viewCount = f('fps_view_count', 'number', []);
  const cameraPtr = f('fps_camera', 'number', []);
  // The heap's views are replaced when memory grows: read them afresh each time.
  g.view = () => {
    const ptr = viewPtr();
    const count = viewCount();
    if (!(count > 0) || !ptr) return { count: 0, data: EMPTY };
    const at = ptr >> 2;
    return { count, data: M.HEAPF32.subarray(at, at + count * VIEW_STRIDE) };
  };
  g.camera = () => {
    const ptr = cameraPtr();
    if (!ptr) return EMPTY;
    const at = ptr >> 2;
    return M.HEAPF32.subarray(at, at + 16);
  };
  return g;
}
