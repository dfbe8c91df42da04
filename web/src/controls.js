// The player's hands: the touch controls of a phone shooter (a stick on the
// left half, a look area on the right, a held fire button, a weapon switch)
// and, on a desktop, pointer-lock mouse look, WASD, click to fire and keys
// for the HUD. All of it ends in the game's touch axes and buttons, the same
// ones the autopilot writes.

// How far the view turns for a drag. The game turns the look's angles by
// axis × saved sensitivity (0.5 to 5, 2 at first run) degrees a tick, so
// these are degrees per pixel at sensitivity 1: at 2, a drag across a
// phone's half screen (about 200 px) turns the view by about 100°.
export const LOOK_AXIS_PER_TOUCH_PX = 0.25;
export const LOOK_AXIS_PER_MOUSE_PX = 0.08;
// The look only smooths the camera toward its angles while the area is
// dragged: for a short while after each movement a drag of almost nothing
// keeps going, so the camera settles where the drag aimed. A finger resting
// still stops counting as a drag after that, which lets the aim assist pull.
const SETTLE_AXIS = 1e-6;
const SETTLE_TICKS_AFTER_MOVE = 20;
const STICK_RADIUS_PX = 60;
// A mouse press on the look area that moves less than this is a click: it
// asks for pointer lock instead of starting a drag.
const CLICK_SLOP_PX = 4;

// The stick's axes for a finger `dx`, `dy` CSS pixels from where it landed:
// right and forward (up the screen) positive, never past full deflection.
export function stickAxes(dx, dy, radius = STICK_RADIUS_PX) {
  if (!(radius > 0) || !Number.isFinite(dx) || !Number.isFinite(dy)) return { x: 0, y: 0 };
  let x = dx / radius;
  let y = -dy / radius;
  const length = Math.hypot(x, y);
  if (length > 1) {
    x /= length;
    y /= length;
  }
  return { x, y };
}

// A drag waiting to be turned into look axes. The game reads an axis once per
// tick and an animation frame runs 0 to 4 ticks, so the drag of a frame is
// spread over the ticks expected, and what the ticks that really ran did not
// take is carried into the next frame: the view turns by the drag, however
// the frames and ticks fall.
export class LookCarry {
  constructor() {
    this.pending = 0;
    this.sent = 0;
  }
  add(amount) {
    if (Number.isFinite(amount)) this.pending += amount;
  }
  // The axis for the coming frame of `ticks` expected ticks.
  axis(ticks) {
    this.sent = this.pending / Math.max(1, ticks);
    return this.sent;
  }
  // `ran` ticks each took the axis sent.
  took(ran) {
    if (!(ran > 0)) return;
    const left = this.pending - this.sent * ran;
    // More ticks than expected took more than the drag: nothing is owed back.
    this.pending = Math.sign(left) === Math.sign(this.pending) ? left : 0;
    if (Math.abs(this.pending) < 1e-9) this.pending = 0;
  }
  clear() {
    this.pending = 0;
    this.sent = 0;
  }
}

const MOVE_KEYS = {
  KeyW: [0, 1], ArrowUp: [0, 1],
  KeyS: [0, -1], ArrowDown: [0, -1],
  KeyA: [-1, 0], ArrowLeft: [-1, 0],
  KeyD: [1, 0], ArrowRight: [1, 0],
};
// Desktop keys for the HUD's own buttons, by the end of their path.
// The first of a key's widgets that is shown takes the press.
const HUD_KEYS = {
  Escape: ['PausePanel/Resume', 'PausePanelTDM/Resume', 'PauseButton'],
  KeyP: ['PausePanel/Resume', 'PausePanelTDM/Resume', 'PauseButton'],
  Enter: ['MissionDialogue/CloseButton'],
  KeyH: ['MedKitButton'],
  KeyE: ['MedKitButton'],
  KeyG: ['GrenadeSelectButton', 'GrenadeButton'],
};
// The HUD's own places for the page's touch controls, by the end of their path.
const TOUCH_PLACES = {
  fire: ['ShootingControls/FireButton', 'ShootingControls/FireGrenadeButton'],
  stick: ['HUD/Joystick'],
  zoom: ['HUD/SniperZoom'],
};

export class Controls {
  // `els`: {touch, look, stick, fire, switch, zoom, canvas}; `hooks`:
  // {axis(name, v), button(name, held), pressPath(suffixes) → bool, gunInHand() → index or -1,
  //  onGesture()}.
  constructor(els, hooks) {
    this.els = els;
    this.hooks = hooks;
    this.enabled = false;      // a map scene with controls is active
    this.suspended = false;    // the autopilot holds the controls
    this.lookX = new LookCarry();
    this.lookY = new LookCarry();
    this.lookFinger = null;    // {id, x, y, mouse, moved, startX, startY}
    this.stickFinger = null;   // {id, x0, y0}
    this.stick = { x: 0, y: 0 };
    this.fireFingers = new Set();
    this.mouseFire = false;
    this.zoomHeld = false;
    this.switchPresses = 0;    // presses of the weapon switch waiting to be sent
    this.switchHeld = false;
    this.keys = new Set();
    this.settleTicks = 0;
    this.wanted = null;        // a gun chosen by number: {target, presses}
    this.cycle = [];           // the guns in the order the switch goes through them
    this.listen();
  }

  // ---------------------------------------------------------------- events
  listen() {
    const { look, stick, fire, zoom } = this.els;
    const sw = this.els.switch;
    const opts = { passive: false };
    const gesture = () => this.hooks.onGesture();

    stick.addEventListener('pointerdown', (e) => {
      gesture();
      e.preventDefault();
      if (!this.enabled || this.stickFinger) return;
      stick.setPointerCapture(e.pointerId);
      this.stickFinger = { id: e.pointerId, x0: e.clientX, y0: e.clientY };
      this.placeStick(e.clientX, e.clientY, 0, 0);
    }, opts);
    stick.addEventListener('pointermove', (e) => {
      const f = this.stickFinger;
      if (!f || f.id !== e.pointerId) return;
      e.preventDefault();
      this.stick = stickAxes(e.clientX - f.x0, e.clientY - f.y0);
      this.placeStick(f.x0, f.y0, this.stick.x, this.stick.y);
    }, opts);
    const stickUp = (e) => {
      const f = this.stickFinger;
      if (!f || f.id !== e.pointerId) return;
      this.stickFinger = null;
      this.stick = { x: 0, y: 0 };
      this.placeStick(null);
    };
    stick.addEventListener('pointerup', stickUp);
    stick.addEventListener('pointercancel', stickUp);
    stick.addEventListener('lostpointercapture', stickUp);

    const lookDown = (e, target) => {
      if (this.lookFinger) return;
      target.setPointerCapture(e.pointerId);
      this.lookFinger = {
        id: e.pointerId, x: e.clientX, y: e.clientY, startX: e.clientX, startY: e.clientY,
        mouse: e.pointerType === 'mouse', moved: false,
      };
    };
    const lookMove = (e) => {
      const f = this.lookFinger;
      if (!f || f.id !== e.pointerId) return;
      e.preventDefault();
      const dx = e.clientX - f.x;
      const dy = e.clientY - f.y;
      f.x = e.clientX;
      f.y = e.clientY;
      if (Math.hypot(e.clientX - f.startX, e.clientY - f.startY) > CLICK_SLOP_PX) f.moved = true;
      if (!this.enabled || this.locked() || (dx === 0 && dy === 0)) return;
      this.lookX.add(dx * LOOK_AXIS_PER_TOUCH_PX);
      // Up the screen looks up.
      this.lookY.add(-dy * LOOK_AXIS_PER_TOUCH_PX);
      this.settleTicks = SETTLE_TICKS_AFTER_MOVE;
    };
    const lookUp = (e) => {
      const f = this.lookFinger;
      if (!f || f.id !== e.pointerId) return;
      this.lookFinger = null;
      // A desktop click on the view takes the mouse for looking.
      if (e.type === 'pointerup' && f.mouse && !f.moved && this.enabled) this.requestLock();
    };
    look.addEventListener('pointerdown', (e) => {
      gesture();
      e.preventDefault();
      if (!this.enabled || this.locked()) return;
      lookDown(e, look);
    }, opts);
    look.addEventListener('pointermove', lookMove, opts);
    look.addEventListener('pointerup', lookUp);
    look.addEventListener('pointercancel', lookUp);

    // The fire button shares its touch with the look area below it: a thumb
    // on fire can aim at the same time, as on a phone shooter.
    fire.addEventListener('pointerdown', (e) => {
      gesture();
      e.preventDefault();
      if (!this.enabled) return;
      fire.setPointerCapture(e.pointerId);
      this.fireFingers.add(e.pointerId);
      if (!this.lookFinger && !this.locked()) {
        this.lookFinger = { id: e.pointerId, x: e.clientX, y: e.clientY, startX: e.clientX, startY: e.clientY, mouse: false, moved: true };
      }
    }, opts);
    fire.addEventListener('pointermove', lookMove, opts);
    const fireUp = (e) => {
      this.fireFingers.delete(e.pointerId);
      lookUp({ ...e, type: 'pointercancel', pointerId: e.pointerId });
    };
    fire.addEventListener('pointerup', fireUp);
    fire.addEventListener('pointercancel', fireUp);
    fire.addEventListener('lostpointercapture', fireUp);

    sw.addEventListener('pointerdown', (e) => {
      gesture();
      e.preventDefault();
      if (this.enabled) {
        this.wanted = null;
        this.switchPresses++;
      }
    }, opts);
    const zoomDown = (held) => (e) => {
      if (held) gesture();
      e.preventDefault();
      this.zoomHeld = held && this.enabled;
    };
    zoom.addEventListener('pointerdown', zoomDown(true), opts);
    zoom.addEventListener('pointerup', zoomDown(false));
    zoom.addEventListener('pointercancel', zoomDown(false));

    // ---- desktop
    document.addEventListener('mousemove', (e) => {
      if (!this.locked() || !this.enabled) return;
      this.lookX.add(e.movementX * LOOK_AXIS_PER_MOUSE_PX);
      this.lookY.add(-e.movementY * LOOK_AXIS_PER_MOUSE_PX);
      this.settleTicks = SETTLE_TICKS_AFTER_MOVE;
    });
    document.addEventListener('mousedown', (e) => {
      if (!this.locked()) return;
      gesture();
      if (e.button === 0) this.mouseFire = true;
      if (e.button === 2) this.zoomHeld = true;
    });
    document.addEventListener('mouseup', (e) => {
      if (e.button === 0) this.mouseFire = false;
      if (e.button === 2) this.zoomHeld = false;
    });
    document.addEventListener('wheel', (e) => {
      if (this.locked() && this.enabled && e.deltaY !== 0) {
        this.wanted = null;
        this.switchPresses++;
      }
    }, { passive: true });
    document.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('pointerlockchange', () => {
      // Leaving pointer lock (the browser's own Escape) in a running mission pauses it.
      if (!this.locked()) {
        this.mouseFire = false;
        this.zoomHeld = false;
        if (this.enabled && this.hadLock) this.hooks.pressPath(HUD_KEYS.Escape);
      }
      this.hadLock = this.locked();
    });
    window.addEventListener('keydown', (e) => {
      if (isTyping(e.target)) return;
      gesture();
      if (MOVE_KEYS[e.code]) {
        this.keys.add(e.code);
        e.preventDefault();
        return;
      }
      if (e.repeat) return;
      if (HUD_KEYS[e.code] && this.enabled) {
        this.hooks.pressPath(HUD_KEYS[e.code]);
        e.preventDefault();
        return;
      }
      if (e.code === 'KeyQ' && this.enabled) {
        this.wanted = null;
        this.switchPresses++;
        return;
      }
      const digit = /^Digit([1-9])$/.exec(e.code);
      if (digit && this.enabled) this.chooseGun(Number(digit[1]));
    });
    window.addEventListener('keyup', (e) => this.keys.delete(e.code));
    window.addEventListener('blur', () => this.releaseAll());
  }

  // Puts the fire button, the stick's resting place and the zoom where the
  // HUD has them, when it has them: `find(suffixes)` gives a widget's
  // rectangle in CSS pixels, or null (the style sheet's places stand then).
  place(find) {
    for (const [name, suffixes] of Object.entries(TOUCH_PLACES)) {
      const r = find(suffixes);
      const el = name === 'stick' ? this.els.stick.firstElementChild : this.els[name];
      const key = r ? `${r.x},${r.y},${r.w},${r.h}` : '';
      if (el.dataset.place === key) continue;
      el.dataset.place = key;
      const st = el.style;
      if (name === 'stick') {
        // Only the resting place: a thumb moves the stick to itself.
        this.rest = r ? { x: r.x + r.w / 2, y: r.y + r.h / 2 } : null;
        if (!this.stickFinger) this.placeStick(null);
        continue;
      }
      if (!r || !(r.w > 8 && r.h > 8)) {
        st.left = st.top = st.width = st.height = st.right = st.bottom = '';
        continue;
      }
      st.left = `${r.x}px`;
      st.top = `${r.y}px`;
      st.width = `${r.w}px`;
      st.height = `${r.h}px`;
      st.right = st.bottom = 'auto';
    }
  }

  locked() {
    return document.pointerLockElement === this.els.canvas;
  }

  requestLock() {
    const c = this.els.canvas;
    if (!c.requestPointerLock || this.locked()) return;
    try {
      const p = c.requestPointerLock();
      if (p && p.catch) p.catch(() => {});
    } catch {
      // A browser without pointer lock keeps the drag.
    }
  }

  placeStick(x, y, ax = 0, ay = 0) {
    const base = this.els.stick.firstElementChild;
    const knob = base.firstElementChild;
    if (x === null) {
      base.style.left = this.rest ? `${this.rest.x}px` : '';
      base.style.top = this.rest ? `${this.rest.y}px` : '';
      knob.style.transform = '';
      return;
    }
    base.style.left = `${x}px`;
    base.style.top = `${y}px`;
    knob.style.transform = `translate(${ax * STICK_RADIUS_PX}px, ${-ay * STICK_RADIUS_PX}px)`;
  }

  // The number keys: gun n is the n-th of the switch's cycle, learned by
  // watching which gun comes into hand after each press.
  chooseGun(n) {
    const cycle = this.cycle;
    if (n <= cycle.length) this.wanted = { target: cycle[n - 1], presses: cycle.length };
    else this.wanted = { target: null, n, presses: 10 };
  }

  releaseAll() {
    this.keys.clear();
    this.mouseFire = false;
    this.zoomHeld = false;
    this.fireFingers.clear();
    this.lookFinger = null;
    this.stickFinger = null;
    this.stick = { x: 0, y: 0 };
    this.placeStick(null);
    this.lookX.clear();
    this.lookY.clear();
  }

  setEnabled(on) {
    if (on === this.enabled) return;
    this.enabled = on;
    this.cycle = [];
    this.wanted = null;
    this.switchPresses = 0;
    if (!on) {
      this.zero();
      this.releaseAll();
      if (this.locked()) document.exitPointerLock();
    }
    this.els.touch.hidden = !on;
  }

  // ---------------------------------------------------------------- per frame
  // Written every frame: a scene that has just loaded starts from its own
  // controls' values, so nothing is assumed to be there already.
  write(name, value, button = false) {
    if (button) this.hooks.button(name, value ? 1 : 0);
    else this.hooks.axis(name, value);
  }

  // Before the frame's ticks: the axes and buttons for `ticks` expected ticks.
  apply(ticks) {
    if (!this.enabled || this.suspended) return;
    let x = this.stick.x;
    let y = this.stick.y;
    if (this.keys.size > 0) {
      x = 0;
      y = 0;
      for (const code of this.keys) {
        x += MOVE_KEYS[code][0];
        y += MOVE_KEYS[code][1];
      }
      const len = Math.hypot(x, y);
      if (len > 1) {
        x /= len;
        y /= len;
      }
    }
    this.write('Joystick Move X', x);
    this.write('Joystick Move Y', y);

    const dragging = this.settleTicks > 0;
    let lx = this.lookX.axis(ticks);
    let ly = this.lookY.axis(ticks);
    if (dragging && lx === 0 && ly === 0) lx = SETTLE_AXIS;
    this.write('Mouse X', lx);
    this.write('Mouse Y', ly);

    this.write('Fire', this.fireFingers.size > 0 || this.mouseFire, true);
    this.write('Zoom', this.zoomHeld ? 1 : 0);
    this.els.fire.classList.toggle('held', this.fireFingers.size > 0);
    this.els.zoom.classList.toggle('held', this.zoomHeld);

    // One press of the switch at a time: down for a tick, up for the next.
    if (this.switchHeld) {
      this.switchHeld = false;
    } else if (this.switchPresses > 0) {
      this.switchPresses--;
      this.switchHeld = true;
    }
    this.write('SwitchWeapon', this.switchHeld, true);
    this.els.switch.classList.toggle('held', this.switchHeld);
  }

  // After the frame: `ran` ticks took the axes.
  after(ran) {
    this.lookX.took(ran);
    this.lookY.took(ran);
    if (ran > 0) this.settleTicks = Math.max(0, this.settleTicks - ran);
    this.learnGun();
  }

  learnGun() {
    const gun = this.hooks.gunInHand();
    if (gun < 0) return;
    if (this.lastGun !== gun) {
      this.lastGun = gun;
      if (!this.cycle.includes(gun)) this.cycle.push(gun);
    }
    const w = this.wanted;
    if (!w || this.switchHeld || this.switchPresses > 0) return;
    if (w.target === null && w.n <= this.cycle.length) w.target = this.cycle[w.n - 1];
    if (gun === w.target || w.presses <= 0) {
      this.wanted = null;
      return;
    }
    w.presses--;
    this.switchPresses++;
  }

  zero() {
    for (const name of ['Joystick Move X', 'Joystick Move Y', 'Mouse X', 'Mouse Y', 'Zoom']) this.write(name, 0);
    this.write('Fire', false, true);
    this.write('SwitchWeapon', false, true);
  }
}

function isTyping(target) {
  return target instanceof HTMLInputElement && target.type !== 'range';
}
