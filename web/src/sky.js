// The sky, the light and the weather a map's environment names. The names are
// the maps' own ("SkyClearNoon", "SkyCityNight", "RainFall", …): words in
// them choose the colours, so a new sky still gets a fitting one.
import * as THREE from '../vendor/three.module.js';

const SKIES = [
  // [words, zenith, horizon, ground, sun intensity, fog distance]
  [/night/i, 0x050a1a, 0x1c2440, 0x0c0e12, 0.25, 90],
  [/storm|rain/i, 0x3a4048, 0x6c737a, 0x2c2e30, 0.55, 110],
  [/fog|mist|haze|dust/i, 0x8a8c88, 0xb8b6ae, 0x4a4840, 0.7, 70],
  [/overcast|cloud/i, 0x6c7884, 0xa8b0b8, 0x3c4038, 0.7, 160],
  [/dusk|sunset|evening/i, 0x2a2c5a, 0xe08850, 0x302820, 0.7, 180],
  [/dawn|morning/i, 0x4a6ea8, 0xf0b8a0, 0x383830, 0.8, 200],
  [/desert/i, 0x3a7ac8, 0xe8d4a8, 0x6a5838, 1.0, 220],
  [/.*/, 0x2f6fc0, 0xb8d4ec, 0x3a4030, 1.0, 240],
];

function pick(name) {
  for (const s of SKIES) if (s[0].test(name)) return s;
  return SKIES[SKIES.length - 1];
}

export class Sky {
  constructor(scene) {
    this.scene = scene;
    const geometry = new THREE.SphereGeometry(400, 16, 8);
    const colours = new Float32Array(geometry.attributes.position.count * 3);
    geometry.setAttribute('color', new THREE.BufferAttribute(colours, 3));
    this.dome = new THREE.Mesh(
      geometry,
      new THREE.MeshBasicMaterial({ vertexColors: true, side: THREE.BackSide, depthWrite: false, fog: false }),
    );
    this.dome.renderOrder = -1;
    scene.add(this.dome);
    this.hemi = new THREE.HemisphereLight(0xffffff, 0x404040, 1.2);
    this.sun = new THREE.DirectionalLight(0xffffff, 1.4);
    // Low enough that walls facing it catch the sun, not only the ground.
    this.sun.position.set(0.5, 0.8, 0.35);
    // What keeps a wall in shadow from going black.
    this.fill = new THREE.AmbientLight(0xffffff, 0.6);
    scene.add(this.hemi, this.sun, this.fill);
    this.weather = null;
    this.key = null;
    this.set({});
  }

  set(env) {
    const name = typeof env.skybox === 'string' ? env.skybox : '';
    const weatherName = typeof env.weather === 'string' ? env.weather : '';
    const rain = env.rain === true || /rain|storm/i.test(weatherName);
    const snow = /snow/i.test(weatherName);
    const sand = /sand|dust/i.test(weatherName);
    const fog = env.fog;
    const key = JSON.stringify([name, weatherName, rain, fog]);
    if (key === this.key) return;
    this.key = key;
    const [, zenith, horizon, ground, sun, fogFar] = pick(name);
    const top = new THREE.Color(zenith);
    const mid = new THREE.Color(horizon);
    const low = new THREE.Color(ground);
    const pos = this.dome.geometry.attributes.position;
    const col = this.dome.geometry.attributes.color;
    const c = new THREE.Color();
    for (let i = 0; i < pos.count; ++i) {
      const h = pos.getY(i) / 400;
      if (h >= 0) c.copy(mid).lerp(top, Math.pow(h, 0.6));
      else c.copy(mid).lerp(low, Math.min(1, -h * 4));
      col.setXYZ(i, c.r, c.g, c.b);
    }
    col.needsUpdate = true;
    this.hemi.color.copy(top).lerp(new THREE.Color(0xffffff), 0.6);
    this.hemi.groundColor.copy(low).lerp(new THREE.Color(0x909090), 0.5);
    this.fill.intensity = 0.3 + sun * 0.4;
    this.hemi.intensity = 0.6 + sun * 0.7;
    this.sun.intensity = sun * 1.4;
    this.scene.background = mid;
    // Fog: the environment's own when it gives one, else a light haze at
    // the sky's distance so the far walls fade into the horizon.
    let far = fogFar;
    if (typeof fog === 'number' && fog > 0) far = Math.max(20, Math.min(fogFar, 3 / fog));
    else if (fog === true || (fog && typeof fog === 'object')) far = Math.min(fogFar, 80);
    this.scene.fog = new THREE.Fog(mid, far * 0.25, far);
    this.setWeather(rain ? 'rain' : snow ? 'snow' : sand ? 'sand' : null);
  }

  setWeather(kind) {
    if (this.weather && this.weather.kind === kind) return;
    if (this.weather) {
      this.scene.remove(this.weather.object);
      this.weather.object.geometry.dispose();
      this.weather = null;
    }
    if (!kind) return;
    const count = kind === 'rain' ? 1200 : 700;
    const span = 30;
    const streak = kind === 'rain' ? 0.5 : 0.05;
    // The scatter twice, one span above the other: falling by a whole span
    // looks the same as not at all, so the drops wrap without a jump.
    const positions = new Float32Array(count * 12);
    // A fixed scatter: the weather looks the same every visit.
    let seed = 12345;
    const rnd = () => ((seed = (seed * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff);
    for (let i = 0; i < count; ++i) {
      const x = (rnd() - 0.5) * span;
      const y = rnd() * span;
      const z = (rnd() - 0.5) * span;
      const dx = kind === 'sand' ? streak * 4 : 0;
      positions.set([x, y, z, x + dx, y - streak, z], i * 12);
      positions.set([x, y + span, z, x + dx, y + span - streak, z], i * 12 + 6);
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
    const colour = kind === 'rain' ? 0xaab8c8 : kind === 'snow' ? 0xffffff : 0xc8a878;
    const object = new THREE.LineSegments(geometry, new THREE.LineBasicMaterial({ color: colour, transparent: true, opacity: 0.6 }));
    object.frustumCulled = false;
    this.scene.add(object);
    this.weather = { kind, object, span, speed: kind === 'rain' ? 18 : kind === 'snow' ? 1.5 : 3, fall: 0 };
  }

  // Follows the camera; the weather falls through a box around it.
  update(cameraPosition, dt) {
    this.dome.position.copy(cameraPosition);
    const w = this.weather;
    if (!w) return;
    w.fall = (w.fall + w.speed * dt) % w.span;
    const o = w.object;
    o.position.set(cameraPosition.x, cameraPosition.y - w.span - w.fall, cameraPosition.z);
  }
}
