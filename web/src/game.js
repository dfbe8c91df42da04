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
    axis: f('fps_axis', null, ['string', 'number']),
    button: f('fps_button', null, ['string', 'number']),
    press: f('fps_press', 'number', ['number']),
    setValue: f('fps_set_value', 'number', ['number', 'number']),
    setText: f('fps_set_text', 'number', ['number', 'string', 'number']),
    autopilot: f('fps_autopilot', null, ['number', 'string']),
    state: f('fps_state', 'string', []),
    sim: f('fps_sim', 'string', ['string']),
  };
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
