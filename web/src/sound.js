// The game's sounds, made here: each clip name becomes a short synthesised
// sound the first time it plays, by a recipe chosen from its name and varied
// by a generator seeded from that name, so a clip always sounds the same and
// nothing is downloaded.

const MAX_VOICES = 24;

// A small seeded generator (the page's own: the game's draws never come here).
export function nameSeed(name) {
  let h = 2166136261;
  for (let i = 0; i < name.length; ++i) {
    h ^= name.charCodeAt(i);
    h = Math.imul(h, 16777619);
  }
  return h >>> 0;
}

function generator(seed) {
  let a = seed || 1;
  return () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Which recipe a clip name gets. The names are the game's own (its sound
// data and the front end's cues); a name that matches none still sounds.
const RECIPES = [
  ['music', /theme|music|drums|song/i],
  ['ambience', /battlefield|ambien|wind|rain/i],
  ['explosion', /explo|blast|boom|bomb|barrel/i],
  ['reload', /reload/i],
  // Before the shots: "headshot" is the announcer's call, not a gun.
  ['voice', /shout|death|voice|head|lead|vo$|_vo|start|streak|call|down|hit|kill|rank/i],
  ['shot', /shot$|^shot|fire|gun|rifle|pistol|shoot|sniper|minigun/i],
  ['whoosh', /swing|throw|whoosh|swish/i],
  ['step', /step|foot|walk|land|jump/i],
  ['click', /click|btn|button|tap|select|ui_/i],
  ['chime', /heal|medkit|coin|reward|pickup|unlock|win|claim|purchase|buy/i],
];

export function recipeFor(name) {
  for (const [recipe, pattern] of RECIPES) if (pattern.test(name)) return recipe;
  return 'blip';
}

// Samples of the clip `name` at `rate`: a Float32Array in -1..1.
export function synthesize(name, rate) {
  const rnd = generator(nameSeed(name));
  const recipe = recipeFor(name);
  const make = MAKERS[recipe];
  const out = make(rate, rnd);
  // Never past full scale, whatever a recipe added up to.
  let peak = 0;
  for (let i = 0; i < out.length; ++i) peak = Math.max(peak, Math.abs(out[i]));
  if (peak > 0.95) for (let i = 0; i < out.length; ++i) out[i] *= 0.95 / peak;
  return out;
}

function buffer(rate, seconds) {
  return new Float32Array(Math.max(1, Math.round(rate * seconds)));
}

// A one-pole low-pass over white noise: the body of shots and blasts.
function noise(out, rnd, from, to, gain, cutoff, rate, decay) {
  const k = 1 - Math.exp((-2 * Math.PI * cutoff) / rate);
  let y = 0;
  for (let i = from; i < to && i < out.length; ++i) {
    y += k * (rnd() * 2 - 1 - y);
    const t = (i - from) / rate;
    out[i] += gain * y * Math.exp(-t * decay);
  }
}

function tone(out, from, seconds, rate, f0, f1, gain, decay, shape = Math.sin) {
  const n = Math.round(seconds * rate);
  let phase = 0;
  for (let i = 0; i < n && from + i < out.length; ++i) {
    const t = i / rate;
    const f = f0 + (f1 - f0) * (i / n);
    phase += (2 * Math.PI * f) / rate;
    const attack = Math.min(1, t * 400);
    out[from + i] += gain * attack * shape(phase) * Math.exp(-t * decay);
  }
}

const saw = (p) => ((p / Math.PI) % 2) - 1;
const square = (p) => (Math.sin(p) >= 0 ? 1 : -1);

const MAKERS = {
  shot(rate, rnd) {
    const out = buffer(rate, 0.35);
    noise(out, rnd, 0, out.length, 1.6, 2500 + rnd() * 2500, rate, 18 + rnd() * 10);
    tone(out, 0, 0.2, rate, 140 + rnd() * 60, 45, 0.9, 22);
    return out;
  },
  reload(rate, rnd) {
    const out = buffer(rate, 0.9);
    for (const at of [0, 0.28 + rnd() * 0.1, 0.62 + rnd() * 0.1]) {
      const from = Math.round(at * rate);
      noise(out, rnd, from, from + Math.round(0.05 * rate), 1.2, 6000, rate, 90);
      tone(out, from, 0.04, rate, 1800 + rnd() * 800, 1200, 0.3, 120, square);
    }
    return out;
  },
  step(rate, rnd) {
    const out = buffer(rate, 0.16);
    noise(out, rnd, 0, out.length, 0.8, 400 + rnd() * 300, rate, 35);
    tone(out, 0, 0.12, rate, 90, 50, 0.5, 40);
    return out;
  },
  explosion(rate, rnd) {
    const out = buffer(rate, 1.6);
    noise(out, rnd, 0, out.length, 2.2, 600 + rnd() * 400, rate, 3.2);
    tone(out, 0, 1.2, rate, 70 + rnd() * 20, 28, 1.0, 3.5);
    return out;
  },
  whoosh(rate, rnd) {
    // Air cut fast: noise swelling and dying away.
    const out = buffer(rate, 0.3);
    const k = 1 - Math.exp((-2 * Math.PI * (1200 + rnd() * 800)) / rate);
    let y = 0;
    for (let i = 0; i < out.length; ++i) {
      y += k * (rnd() * 2 - 1 - y);
      const t = i / out.length;
      out[i] = 1.4 * y * Math.sin(Math.PI * t) * Math.sin(Math.PI * t);
    }
    return out;
  },
  click(rate, rnd) {
    const out = buffer(rate, 0.08);
    tone(out, 0, 0.06, rate, 1100 + rnd() * 500, 900, 0.5, 70);
    return out;
  },
  chime(rate, rnd) {
    const out = buffer(rate, 0.7);
    const base = 520 + Math.floor(rnd() * 6) * 40;
    tone(out, 0, 0.6, rate, base, base, 0.35, 6);
    tone(out, Math.round(0.09 * rate), 0.5, rate, base * 1.5, base * 1.5, 0.3, 6);
    tone(out, Math.round(0.18 * rate), 0.45, rate, base * 2, base * 2, 0.25, 7);
    return out;
  },
  voice(rate, rnd) {
    // A radio call: a few syllables of a buzzing, band-limited tone.
    const syllables = 2 + Math.floor(rnd() * 3);
    const out = buffer(rate, syllables * 0.17 + 0.1);
    let at = 0;
    for (let s = 0; s < syllables; ++s) {
      const f = 140 + rnd() * 120;
      const len = 0.1 + rnd() * 0.06;
      tone(out, Math.round(at * rate), len, rate, f, f * (0.8 + rnd() * 0.4), 0.35, 8, saw);
      at += len + 0.04;
    }
    // The radio's band: a soft low-pass over the whole call.
    let y = 0;
    for (let i = 0; i < out.length; ++i) {
      y += 0.35 * (out[i] - y);
      out[i] = y;
    }
    return out;
  },
  music(rate, rnd) {
    // Two bars of drums and bass, looped by the source.
    const bpm = 96 + Math.floor(rnd() * 5) * 8;
    const beat = 60 / bpm;
    const out = buffer(rate, beat * 8);
    const roots = [55, 65.4, 49, 73.4];
    const root = roots[Math.floor(rnd() * roots.length)];
    for (let b = 0; b < 8; ++b) {
      const from = Math.round(b * beat * rate);
      if (b % 2 === 0) tone(out, from, 0.25, rate, 110, 40, 0.5, 14);
      else noise(out, rnd, from, from + Math.round(0.12 * rate), 0.35, 3000, rate, 30);
      const note = root * (b === 3 || b === 7 ? 1.5 : 1);
      tone(out, from, beat * 0.9, rate, note, note, 0.18, 3, saw);
    }
    return out;
  },
  ambience(rate, rnd) {
    // Distant gunfire: scattered dull cracks.
    const out = buffer(rate, 3);
    const cracks = 6 + Math.floor(rnd() * 6);
    for (let c = 0; c < cracks; ++c) {
      const from = Math.round(rnd() * 2.7 * rate);
      noise(out, rnd, from, from + Math.round(0.25 * rate), 0.25 + rnd() * 0.25, 900, rate, 20);
    }
    return out;
  },
  blip(rate, rnd) {
    const out = buffer(rate, 0.2);
    const f = 300 + rnd() * 900;
    tone(out, 0, 0.18, rate, f, f * (0.7 + rnd() * 0.6), 0.35, 14);
    return out;
  },
};

export class Sounds {
  constructor() {
    this.ctx = null;
    this.buffers = new Map();
    this.loops = new Map();       // clip → {source, gain} of a looping sound
    this.wantedLoops = new Map(); // clip → volume, asked for before the audio could start
    this.voices = 0;
  }

  // Browsers start audio only from a gesture: the first tap calls this.
  unlock() {
    if (!this.ctx) {
      const Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      try {
        this.ctx = new Ctx();
      } catch {
        return;
      }
    }
    if (this.ctx.state === 'suspended') this.ctx.resume().catch(() => {});
    for (const [clip, volume] of this.wantedLoops) this.start(clip, volume, true);
    this.wantedLoops.clear();
  }

  clip(name) {
    let b = this.buffers.get(name);
    if (!b) {
      const samples = synthesize(name, this.ctx.sampleRate);
      b = this.ctx.createBuffer(1, samples.length, this.ctx.sampleRate);
      b.copyToChannel(samples, 0);
      this.buffers.set(name, b);
    }
    return b;
  }

  // The sounds the game played since the last frame.
  play(list) {
    if (!Array.isArray(list)) return;
    for (const s of list) {
      if (!s || typeof s.clip !== 'string' || s.clip === '' || s.clip.length > 200) continue;
      let volume = Number(s.volume);
      volume = Number.isFinite(volume) ? Math.min(1, Math.max(0, volume)) : 1;
      if (s.stop) {
        this.stop(s.clip);
        continue;
      }
      if (!this.ctx || this.ctx.state !== 'running') {
        // A loop (the menu's music) starts once audio may; a one-shot is gone.
        if (s.loop) this.wantedLoops.set(s.clip, volume);
        continue;
      }
      this.start(s.clip, volume, Boolean(s.loop));
    }
  }

  start(clip, volume, loop) {
    if (loop) {
      const playing = this.loops.get(clip);
      if (playing) {
        playing.gain.gain.value = volume;
        return;
      }
    } else if (this.voices >= MAX_VOICES || volume <= 0) {
      return;
    }
    const source = this.ctx.createBufferSource();
    source.buffer = this.clip(clip);
    source.loop = loop;
    const gain = this.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.ctx.destination);
    if (loop) {
      this.loops.set(clip, { source, gain });
    } else {
      this.voices++;
      source.onended = () => {
        this.voices--;
      };
    }
    source.start();
  }

  stop(clip) {
    this.wantedLoops.delete(clip);
    const playing = this.loops.get(clip);
    if (!playing) return;
    this.loops.delete(clip);
    try {
      playing.source.stop();
    } catch {
      // Already stopped.
    }
  }

  // A new scene: its sources start afresh, so loops of the old one end.
  stopAll() {
    for (const clip of [...this.loops.keys()]) this.stop(clip);
    this.wantedLoops.clear();
  }
}
