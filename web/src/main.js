// The page's start and its frame loop: boot the WebAssembly game, then each
// animation frame hand it the inputs, let it run the ticks real time asks for
// (it runs at most a few, so a hidden tab never runs away), and draw once.
import createFpsModule from '../fps.js';
import { bindGame, parseJson } from './game.js';
import { Controls } from './controls.js';
import { cameraPose, seedFrom } from './coords.js';
import { openLinks } from './links.js';
import { SceneView } from './scene3d.js';
import { Sounds } from './sound.js';
import { Ui } from './ui.js';

const TICK_MS = 1000 / 60;
const MAX_TICKS = 4;

const $ = (id) => document.getElementById(id);

function showNotice(text) {
  const n = $('notice');
  const t = typeof text === 'string' ? text : '';
  if (n.textContent !== t) n.textContent = t;
  n.hidden = t === '';
}

async function start() {
  const params = new URLSearchParams(location.search);
  const M = await createFpsModule();
  const game = bindGame(M);
  const seed = seedFrom(location.search);
  if (game.boot(seed) !== 0) throw new Error(game.lastError() || 'the game did not start');

  const canvas = $('view');
  const view = new SceneView(canvas);
  const sounds = new Sounds();
  const drainLinks = () => openLinks(parseJson(game.takeUrls(), []));
  const ui = new Ui($('ui'), game, drainLinks);
  const controls = new Controls(
    { touch: $('touch'), look: $('look'), stick: $('stick'), fire: $('fire'), switch: $('switch'), zoom: $('zoom'), canvas },
    {
      axis: (name, v) => game.axis(name, v),
      button: (name, held) => game.button(name, held),
      pressPath: (suffixes) => {
        const w = ui.find(suffixes);
        return w ? ui.press(w.id) === 1 : false;
      },
      gunInHand: () => gunInHand,
      onGesture: () => sounds.unlock(),
    },
  );
  // Audio may start only from a gesture: the first tap anywhere starts it.
  for (const type of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(type, () => sounds.unlock(), { capture: true });

  const autopilotButton = $('autopilot');
  const offerAutopilot = params.get('autopilot') === '1';
  const skill = ['easy', 'normal', 'hard'].includes(params.get('skill')) ? params.get('skill') : 'normal';
  let autopilotOn = false;
  const setAutopilot = (on) => {
    if (on === autopilotOn) return;
    autopilotOn = on;
    game.autopilot(on ? 1 : 0, skill);
    controls.suspended = on;
    if (on) controls.releaseAll();
    autopilotButton.classList.toggle('on', on);
    autopilotButton.textContent = on ? 'Autopilot on' : 'Autopilot';
  };
  autopilotButton.addEventListener('click', () => setAutopilot(!autopilotOn));

  let width = 0;
  let height = 0;
  let serial = null;
  let envText = null;
  let env = {};
  let state = {};
  let gunInHand = -1;
  let ticks = 0;
  let lastTicks = 0;
  let lastNow = 0;
  const frameTimes = [];
  const steps = [];
  let slowSince = 0;
  let fastSince = 0;
  let raisedAt = -1e9;
  let failures = 0;
  let storageText = '';
  let failureText = '';
  // What the start found in the storage (a saved game set aside): said for a
  // while after it first shows, then the notice is the storage's own again.
  let noteText = '';
  let noteUntil = 0;
  const noticeText = (now) => [storageText, now < noteUntil ? noteText : '', failureText].filter((t) => t).join(' ');

  const fit = () => {
    const w = Math.max(1, document.documentElement.clientWidth || window.innerWidth);
    const h = Math.max(1, document.documentElement.clientHeight || window.innerHeight);
    if (w === width && h === height) return;
    width = w;
    height = h;
    game.setViewport(w, h);
    view.resize(w, h);
  };

  // Where a frame's time goes, for the figures the page reports: mean ms
  // per part over the last 60 frames.
  const parts = { game: [], draw: [], ui: [], rest: [] };
  let mark = 0;
  const lap = (name) => {
    const t = performance.now();
    const list = parts[name];
    list.push(t - mark);
    if (list.length > 60) list.shift();
    mark = t;
  };

  const frame = (now) => {
    requestAnimationFrame(frame);
    try {
      mark = performance.now();
      fit();
      // The ticks this frame will run, for spreading the look's drag over them.
      const expected = lastNow ? Math.max(1, Math.min(MAX_TICKS, Math.round((now - lastNow) / TICK_MS))) : 1;
      lastNow = now;
      controls.apply(expected);
      const ran = game.advance(now);
      lastTicks = ran;
      ticks += ran;
      controls.after(ran);
      if (ran > 0) {
        steps.push(game.stepMs());
        if (steps.length > 60) steps.shift();
      }
      lap('game');

      const text = game.env();
      if (text !== envText) {
        envText = text;
        env = parseJson(text, env);
        if (env.sceneSerial !== serial) {
          serial = env.sceneSerial;
          view.clear();
          ui.clear();
          sounds.stopAll();
        }
        view.setEnv(env);
      }
      state = parseJson(game.state(), state);
      const inMission = typeof env.scene === 'string' && env.scene.startsWith('Map') && !state.missionOver;
      controls.setEnabled(inMission);
      if (autopilotOn && !inMission) setAutopilot(false);
      autopilotButton.hidden = !(offerAutopilot && inMission);

      const camera = game.camera();
      view.setCamera(camera);
      const v = game.view();
      gunInHand = -1;
      for (let r = 0; r < v.count; ++r) if ((v.data[r * 16 + 1] | 0) === 12 && (v.data[r * 16 + 3] | 0) & 1) gunInHand = v.data[r * 16 + 2] | 0;
      view.update(v.data, v.count, now);
      view.render(now);
      lap('draw');

      ui.update(game.ui(), width, height);
      $('zoom').hidden = !ui.find(['SniperZoom'], true);
      if (inMission) controls.place((suffixes) => ui.rect(suffixes));
      lap('ui');
      sounds.play(parseJson(game.sounds(), []));
      drainLinks();
      if (ticks % 30 < ran || ticks < 2) {
        storageText = game.storageStatus();
        const note = game.storageNote();
        if (note !== noteText) {
          noteText = note;
          noteUntil = now + 15000;
        }
      }
      showNotice(noticeText(now));

      frameTimes.push(now);
      while (frameTimes.length && frameTimes[0] < now - 1000) frameTimes.shift();
      // Falling behind for a second on end: draw fewer pixels; keeping up
      // for five: try a step more again.
      const full = frameTimes[frameTimes.length - 1] - frameTimes[0] > 900;
      if (full && frameTimes.length < 50) {
        fastSince = 0;
        if (!slowSince) slowSince = now;
        else if (now - slowSince > 1000 && view.lowerResolution()) {
          slowSince = 0;
          // The step up did not hold: this is as sharp as this machine goes.
          if (now - raisedAt < 4000) view.bestPixelRatio = view.pixelRatio;
        }
      } else if (full && frameTimes.length >= 58) {
        slowSince = 0;
        if (!fastSince) fastSince = now;
        else if (now - fastSince > 5000 && view.raiseResolution()) {
          fastSince = 0;
          raisedAt = now;
        }
      } else {
        slowSince = 0;
        fastSince = 0;
      }
      lap('rest');
      failures = 0;
      failureText = '';
    } catch (e) {
      // One bad frame is logged and the loop goes on; a loop that fails on
      // every frame says so on the page.
      if (++failures === 1 || failures % 600 === 0) console.error('Frame failed:', e);
      if (failures === 60) {
        failureText = `The game stopped drawing: ${e && e.message ? e.message : e}`;
        showNotice(noticeText(performance.now()));
      }
    }
  };

  const mean = (a) => (a.length ? a.reduce((s, x) => s + x, 0) / a.length : 0);
  const page = window.fpsPage;
  page.state = () => ({
    ...parseJson(game.state(), {}),
    camera: cameraPose(game.camera()),
    fps: frameTimes.length,
    stepMs: mean(steps),
    ticks,
    lastTicks,
    pixelRatio: view.pixelRatio,
    audio: { state: sounds.ctx ? sounds.ctx.state : 'not started', clips: [...sounds.buffers.keys()] },
    frameMs: Object.fromEntries(Object.entries(parts).map(([k, v]) => [k, mean(v)])),
  });
  Object.defineProperty(page, 'fps', { get: () => frameTimes.length, enumerable: true });
  Object.defineProperty(page, 'stepMs', { get: () => mean(steps), enumerable: true });
  page.sim = (args) => parseJson(game.sim(JSON.stringify(args ?? {})), null);
  page.autopilot = (on) => setAutopilot(Boolean(on));
  // A tap on the shown widget whose path ends with `path`, as the page's own
  // would: 1 pressed, 0 refused, -1 no such widget.
  page.press = (path) => {
    const w = ui.find([String(path)], true);
    return w ? ui.press(w.id) : -1;
  };
  page.renderer = () => view.rendererName();
  page.seed = seed;

  fit();
  $('loading').hidden = true;
  requestAnimationFrame(frame);
}

const page = { state: () => ({}), sim: () => null };
page.ready = start().then(
  () => true,
  (e) => {
    const message = e && e.message ? e.message : String(e);
    $('loading').textContent = 'The game could not start.';
    showNotice(`The game could not start: ${message}`);
    console.error(e);
    throw e;
  },
);
window.fpsPage = page;
