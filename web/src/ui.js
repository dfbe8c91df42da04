// The game's interface tree drawn as HTML over the canvas. Each frame's
// snapshot is diffed by widget id into absolutely placed elements: an element
// is made once, updated only where a value changed, hidden when its widget is
// gone. Every text from the game is set with textContent: a player's name is
// shown as the characters it is, never read as markup.

function rgba(c, fallback) {
  if (!Array.isArray(c) || c.length < 3) return fallback;
  const ch = (v) => Math.round(255 * Math.min(1, Math.max(0, Number(v) || 0)));
  const a = c.length > 3 ? Math.min(1, Math.max(0, Number(c[3]))) : 1;
  return `rgba(${ch(c[0])},${ch(c[1])},${ch(c[2])},${Number.isFinite(a) ? a : 1})`;
}

// A sprite's own colour: the game's sprites are names, not pictures, so a
// white-tinted image gets a muted colour of its own name (the same every
// time), and a health bar its green.
function spriteHue(name) {
  let h = 0;
  for (let i = 0; i < name.length; ++i) h = (h * 31 + name.charCodeAt(i)) >>> 0;
  return h % 360;
}

function imageColour(w) {
  const sprite = str(w.sprite);
  const c = w.color;
  const white = Array.isArray(c) && c[0] >= 0.99 && c[1] >= 0.99 && c[2] >= 0.99;
  if (/health/i.test(sprite) && (white || !Array.isArray(c))) return '#3fcf4a';
  if (white && sprite !== '') return `hsla(${spriteHue(sprite)}, 35%, 42%, ${Math.min(1, Number(c[3]) || 0)})`;
  return rgba(c, 'rgba(255,255,255,0.85)');
}

const SELECTION_MARK = /\/(Highlight|Selector)$/;
const FRAME_SPRITE = /frame$/i;
const LABELLED_SPRITES = /badge|picture|avatar|flag|icon|gun|reward|medal|rank/i;

// "MapOnePicture" → "Map One Picture": what a button with no caption shows of its sprite.
export function spriteLabel(sprite) {
  return str(sprite).replace(/[_-]+/g, ' ').replace(/([a-z])([A-Z0-9])/g, '$1 $2').trim().slice(0, 40);
}

const num = (v, d = 0) => (Number.isFinite(v) ? v : d);
const str = (v) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));
const TYPES = new Set(['text', 'image', 'button', 'toggle', 'slider', 'scrollbar', 'input', 'panel']);

// Text alignment words the snapshot may carry ("left", "UpperLeft", "MiddleRight", …).
function alignClasses(align) {
  const a = str(align).toLowerCase();
  const out = [];
  if (a.includes('left')) out.push('left');
  else if (a.includes('right')) out.push('right');
  if (a.includes('upper') || a.startsWith('top')) out.push('top');
  else if (a.includes('lower') || a.startsWith('bottom')) out.push('bottom');
  return out;
}

// A text or a button's caption that does not fit its box (a long name in a
// kill-feed row, a long objective on a narrow phone) steps its font down to
// three fifths of its size; what still does not fit is cut at the box, its
// first lines kept, instead of running over the widgets around it. Measured
// only when the words, the box or the font changed, and while it is shown: one
// not laid out yet (its layer hidden) waits until it is.
function fitText(item) {
  const el = item.el;
  if (el.clientHeight === 0 && el.clientWidth === 0) return;
  item.fit = false;
  const base = item.size || 14;
  // The words' own extent, not the scroll size, which misses what spills above
  // a vertically centred text.
  const words = document.createRange();
  words.selectNodeContents(el);
  const over = () => {
    const b = el.getBoundingClientRect();
    const q = words.getBoundingClientRect();
    return q.top < b.top - 1 || q.bottom > b.bottom + 1 || q.left < b.left - 1 || q.right > b.right + 1;
  };
  el.classList.remove('clip');
  el.style.fontSize = `${base}px`;
  if (el.textContent === '' || !over()) return;
  for (let step = 9; step >= 6; --step) {
    el.style.fontSize = `${(base * step) / 10}px`;
    if (!over()) return;
  }
  el.classList.add('clip');
}

export class Ui {
  // `game`: {press(id) → int, setValue(id, v), setText(id, text, end), button(name, held)};
  // `after()`: called after each input reached the game (the page drains the links it opened).
  constructor(root, game, after = () => {}) {
    this.root = root;
    this.game = game;
    this.after = after;
    this.items = new Map();  // id → {el, w (the last widget), type, seen, z}
    this.lastJson = null;
    this.widgets = [];
    this.frame = 0;
    this.scale = { x: 1, y: 1 };
  }

  // The first of `suffixes` that ends the path of a shown widget (usable,
  // unless `any`), or null.
  find(suffixes, any = false) {
    for (const s of suffixes) {
      for (const w of this.widgets) {
        if (!any && w.interactable === false) continue;
        if (w.path === s || w.path.endsWith('/' + s)) return w;
      }
    }
    return null;
  }

  // A shown widget's rectangle on the screen, in CSS pixels.
  rect(suffixes) {
    const w = this.find(suffixes, true);
    if (!w) return null;
    const { x: sx, y: sy } = this.scale;
    return { x: num(w.x) * sx, y: num(w.y) * sy, w: num(w.w) * sx, h: num(w.h) * sy };
  }

  press(id) {
    const r = this.game.press(id);
    this.after();
    return r;
  }

  // A new scene: the old scene's elements go.
  clear() {
    for (const { el } of this.items.values()) el.remove();
    this.items.clear();
    this.lastJson = null;
    this.widgets = [];
  }

  update(json, viewWidth, viewHeight) {
    if (json === this.lastJson) return;
    this.lastJson = json;
    let snap;
    try {
      snap = JSON.parse(json);
    } catch {
      return;
    }
    const list = snap && Array.isArray(snap.widgets) ? snap.widgets : [];
    // The snapshot is laid out for the viewport last given; while a resize is
    // on its way the whole layer is stretched to the screen instead.
    const sw = num(snap && snap.w, viewWidth) || viewWidth;
    const sh = num(snap && snap.h, viewHeight) || viewHeight;
    const sx = viewWidth / sw;
    const sy = viewHeight / sh;
    if (sx !== this.scale.x || sy !== this.scale.y) {
      this.scale = { x: sx, y: sy };
      this.root.style.transform = sx === 1 && sy === 1 ? '' : `scale(${sx}, ${sy})`;
    }
    this.frame++;
    const widgets = [];
    const ids = [];
    // A button's caption comes with the button; its "Text" child, when the
    // snapshot lists it too, would draw the same words twice.
    const captions = new Map();
    for (const raw of list) {
      if (raw && raw.type === 'button' && typeof raw.path === 'string') captions.set(raw.path + '/Text', str(raw.text));
    }
    for (const raw of list) {
      if (!raw || !Number.isFinite(raw.id)) continue;
      const w = {
        ...raw,
        type: TYPES.has(raw.type) ? raw.type : 'panel',
        path: str(raw.path),
      };
      widgets.push(w);
      let item = this.items.get(w.id);
      if (item && item.type !== w.type) {
        item.el.remove();
        this.items.delete(w.id);
        item = null;
      }
      if (!item) {
        item = { el: this.create(w), type: w.type, w: {}, seen: 0, z: 0 };
        this.items.set(w.id, item);
        this.root.appendChild(item.el);
      }
      item.seen = this.frame;
      this.apply(item, w);
      const dup = w.type === 'text' && captions.get(w.path) === str(w.text);
      if (dup !== item.el.classList.contains('caption')) item.el.classList.toggle('caption', dup);
      ids.push(w.id);
    }
    this.widgets = widgets;
    for (const item of this.items.values()) {
      const gone = item.seen !== this.frame;
      if (gone !== item.el.hidden) {
        item.el.hidden = gone;
        if (!gone && (item.type === 'text' || item.type === 'button')) item.fit = true;
      }
      if (gone && item.el === document.activeElement) item.el.blur();
    }
    // Draw order is the snapshot's, given by z-index: moving an element in the
    // document would take it from under a finger that holds it (a bar dragged
    // while the list it scrolls shows other rows).
    ids.forEach((id, i) => {
      const item = this.items.get(id);
      if (item.z !== i + 1) {
        item.z = i + 1;
        item.el.style.zIndex = String(i + 1);
      }
    });
    for (const item of this.items.values()) {
      if (item.fit && !item.el.hidden) fitText(item);
    }
  }

  create(w) {
    let el;
    switch (w.type) {
      case 'button':
      case 'toggle':
        el = document.createElement('button');
        el.type = 'button';
        if (w.type === 'toggle') el.className = 'toggle';
        this.tappable(el, w.id);
        break;
      case 'slider':
        el = document.createElement('input');
        el.type = 'range';
        el.step = 'any';
        el.addEventListener('input', () => {
          this.game.setValue(w.id, Number(el.value));
          this.after();
        });
        break;
      case 'input':
        el = document.createElement('input');
        el.type = 'text';
        el.autocomplete = 'off';
        el.spellcheck = false;
        el.addEventListener('input', () => this.game.setText(w.id, el.value, 0));
        el.addEventListener('change', () => {
          this.game.setText(w.id, el.value, 1);
          this.after();
        });
        el.addEventListener('keydown', (e) => {
          if (e.key === 'Enter') el.blur();
        });
        break;
      case 'scrollbar':
        el = document.createElement('div');
        el.className = 'scrollbar';
        el.appendChild(document.createElement('div')).className = 'thumb';
        this.dragScrollbar(el, w.id);
        break;
      case 'image':
        el = document.createElement('div');
        el.className = 'image';
        el.appendChild(document.createElement('div')).className = 'fill';
        el.appendChild(document.createElement('span')).className = 'label';
        break;
      case 'text':
        el = document.createElement('div');
        el.className = 'text';
        break;
      default:
        el = document.createElement('div');
        el.className = 'panel';
    }
    el.dataset.id = String(w.id);
    el.dataset.path = w.path;
    el.dataset.type = w.type;
    return el;
  }

  // A finger's tap presses when it lifts on the control, whatever other
  // fingers do meanwhile (a browser makes no click of a tap while another
  // finger holds the stick); a mouse or a key presses through the click.
  tappable(el, id) {
    let finger = null;
    let inside = false;
    // Where the finger was last seen decides, not where it lifts: some
    // browsers report no place for a lifted touch.
    const over = (e) => {
      const r = el.getBoundingClientRect();
      return e.clientX >= r.left && e.clientX <= r.right && e.clientY >= r.top && e.clientY <= r.bottom;
    };
    el.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse') return;
      finger = e.pointerId;
      inside = true;
    });
    el.addEventListener('pointermove', (e) => {
      if (e.pointerId === finger) inside = over(e);
    });
    el.addEventListener('pointerup', (e) => {
      if (e.pointerId !== finger) return;
      finger = null;
      if (inside) this.press(id);
    });
    el.addEventListener('pointercancel', (e) => {
      if (e.pointerId === finger) finger = null;
    });
    el.addEventListener('click', (e) => {
      // The click a browser makes of a tap: the tap has pressed already.
      if (e.pointerType === 'touch' || e.pointerType === 'pen') return;
      this.press(id);
    });
  }

  // A held control of the touch controls shown as a widget (its "hold" names
  // the button): down while a finger is on it.
  holdable(item, name) {
    if (item.hold === name) return;
    item.hold = name;
    const el = item.el;
    const set = (held) => (e) => {
      e.preventDefault();
      this.game.button(item.hold, held ? 1 : 0);
    };
    el.addEventListener('pointerdown', set(true));
    el.addEventListener('pointerup', set(false));
    el.addEventListener('pointercancel', set(false));
  }

  dragScrollbar(el, id) {
    const valueAt = (e) => {
      const r = el.getBoundingClientRect();
      const vertical = r.height > r.width;
      // A list scrolled to 0 shows its first items: a vertical bar counts from
      // its top, a horizontal one from its left.
      const v = vertical ? (e.clientY - r.top) / r.height : (e.clientX - r.left) / r.width;
      return Math.min(1, Math.max(0, v));
    };
    let finger = null;
    el.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      finger = e.pointerId;
      el.setPointerCapture(e.pointerId);
      this.game.setValue(id, valueAt(e));
    });
    el.addEventListener('pointermove', (e) => {
      if (e.pointerId === finger) this.game.setValue(id, valueAt(e));
    });
    // The lift counts too: the browser may fold a drag's last move into it.
    el.addEventListener('pointerup', (e) => {
      if (e.pointerId !== finger) return;
      finger = null;
      this.game.setValue(id, valueAt(e));
    });
    el.addEventListener('pointercancel', (e) => {
      if (e.pointerId === finger) finger = null;
    });
  }

  apply(item, w) {
    const el = item.el;
    const last = item.w;
    const changed = (k) => last[k] !== w[k];
    const s = el.style;
    if (changed('x')) s.left = `${num(w.x)}px`;
    if (changed('y')) s.top = `${num(w.y)}px`;
    if (changed('w')) s.width = `${Math.max(0, num(w.w))}px`;
    if (changed('h')) s.height = `${Math.max(0, num(w.h))}px`;
    if (changed('path')) el.dataset.path = w.path;
    if (changed('fontSize') || changed('h')) {
      const size = num(w.fontSize, 0) > 0 ? w.fontSize : Math.max(10, Math.min(28, num(w.h) * 0.45));
      s.fontSize = `${size}px`;
      item.size = size;
    }
    if ((w.type === 'text' || w.type === 'button') &&
        (changed('text') || changed('sprite') || changed('w') || changed('h') || changed('fontSize'))) item.fit = true;
    const colour = JSON.stringify(w.color);
    if (colour !== item.colour) {
      item.colour = colour;
      // A control's colour is its caption's; an image's is its tint.
      if (w.type === 'text' || w.type === 'button' || w.type === 'toggle') s.color = rgba(w.color, '#fff');
      else if (w.type === 'panel') s.backgroundColor = rgba(w.color, 'rgba(0,0,0,0)');
      else if (w.type === 'image') s.backgroundColor = s.borderColor = imageColour(w);
    }
    if (changed('blocker') && w.type === 'panel') el.classList.toggle('blocker', Boolean(w.blocker));
    if (w.hold && typeof w.hold === 'string') this.holdable(item, w.hold);

    switch (w.type) {
      case 'text':
        if (changed('text')) el.textContent = str(w.text);
        if (changed('align')) {
          el.classList.remove('left', 'right', 'top', 'bottom');
          for (const c of alignClasses(w.align)) el.classList.add(c);
        }
        break;
      case 'button':
        if (changed('text') || changed('sprite')) {
          const caption = str(w.text);
          el.textContent = caption !== '' ? caption : spriteLabel(w.sprite);
          el.classList.toggle('sprite-label', caption === '');
          el.dataset.sprite = str(w.sprite);
        }
        if (changed('interactable')) el.disabled = w.interactable === false;
        break;
      case 'toggle':
        if (changed('text')) el.textContent = str(w.text);
        if (changed('on')) el.setAttribute('aria-pressed', w.on ? 'true' : 'false');
        if (changed('interactable')) el.disabled = w.interactable === false;
        break;
      case 'slider': {
        if (changed('min')) el.min = String(num(w.min, 0));
        if (changed('max')) el.max = String(num(w.max, 1));
        if (changed('wholeNumbers')) el.step = w.wholeNumbers ? '1' : 'any';
        if (changed('interactable')) el.disabled = w.interactable === false;
        // Not under the finger that is moving it.
        if (document.activeElement !== el && String(num(w.value)) !== el.value) el.value = String(num(w.value));
        break;
      }
      case 'scrollbar': {
        const size = Math.min(1, Math.max(0.05, num(w.size, 0.2)));
        const v = Math.min(1, Math.max(0, num(w.value)));
        const key = `${size}:${v}:${num(w.w)}:${num(w.h)}`;
        if (key !== item.thumb) {
          item.thumb = key;
          const t = el.firstElementChild.style;
          if (num(w.h) > num(w.w)) {
            t.left = '0';
            t.right = '0';
            t.width = '';
            t.height = `${size * 100}%`;
            t.top = `${(1 - size) * v * 100}%`;
          } else {
            t.top = '0';
            t.bottom = '0';
            t.height = '';
            t.width = `${size * 100}%`;
            t.left = `${(1 - size) * v * 100}%`;
          }
        }
        break;
      }
      case 'input':
        if (changed('placeholder')) el.placeholder = str(w.placeholder);
        if (changed('characterLimit') && num(w.characterLimit) > 0) el.maxLength = w.characterLimit;
        if (changed('interactable')) el.disabled = w.interactable === false;
        if (document.activeElement !== el && el.value !== str(w.text)) el.value = str(w.text);
        break;
      case 'image': {
        // The game marks a chosen map, mode, level or avatar with a plain image
        // over it (a highlight, a selector) that its sprite would draw as a
        // frame; drawn filled, it would hide what it marks. A frame's sprite
        // (the tutorial's) says so by its name.
        if (changed('path') || changed('sprite')) {
          el.classList.toggle('frame', SELECTION_MARK.test(w.path) || FRAME_SPRITE.test(str(w.sprite)));
        }
        if (changed('sprite') || changed('w') || changed('h')) {
          el.dataset.sprite = str(w.sprite);
          // A picture the game names (a badge, a map, an avatar, a flag, a
          // gun) says what it is, since the page has only its name.
          const named = LABELLED_SPRITES.test(str(w.sprite)) && num(w.w) >= 60 && num(w.h) >= 24;
          el.lastElementChild.textContent = named ? spriteLabel(w.sprite) : '';
        }
        const fill = Math.min(1, Math.max(0, num(w.fill, 1)));
        const method = str(w.fillMethod) || 'horizontal';
        const key = `${fill}:${method}:${colour}:${str(w.sprite)}`;
        if (key !== item.fill) {
          item.fill = key;
          el.classList.toggle('partial', fill < 1);
          const f = el.firstElementChild.style;
          const tint = imageColour(w);
          f.background = '';
          f.top = f.bottom = f.width = f.height = '';
          if (method === 'vertical') {
            // Fills from the bottom up.
            f.width = '100%';
            f.top = 'auto';
            f.bottom = '0';
            f.height = `${fill * 100}%`;
            f.backgroundColor = tint;
          } else if (method === 'radial') {
            f.width = '100%';
            f.background = `conic-gradient(${tint} ${fill * 360}deg, transparent 0)`;
          } else {
            f.width = `${fill * 100}%`;
            f.backgroundColor = tint;
          }
        }
        break;
      }
      default:
        break;
    }
    item.w = w;
  }
}
