// The 3-D picture: the game's frame view (16 floats a thing, see game.js)
// turned into three.js objects keyed by instance id. An object is made the
// first time its id shows up, updated each frame, hidden when its id is gone,
// and dropped with the scene. Effects of no object of their own (a muzzle
// flash, a hit mark: id 0) live for their frame, in a pool per kind. The
// engine is left-handed: z is flipped here.
import * as THREE from '../vendor/three.module.js';
import { toThreePosition, toThreeQuaternion } from './coords.js';
import { VIEW_STRIDE } from './game.js';
import * as models from './models.js';
import { Sky } from './sky.js';

export const KIND = {
  box: 1, player: 2, soldier: 3, helicopter: 4, parachute: 5, pickup: 6, grenade: 7, barrel: 8,
  flash: 9, hit: 10, damage: 11, gun: 12, prop: 13, objective: 14,
};
const FLAG_VISIBLE = 1;
const FLAG_DEAD = 2;
const FLAG_FIRING = 4;
const FLAG_HIT = 8;

const BOX_COLOURS = [0x8a8272, 0x7a7f86, 0x8c7456, 0x6d7a5a, 0x9a9488, 0x5f6670, 0xa08a64, 0x77705f];

// A box's colour: from its material's name when the environment lists one,
// else the ground's for a floor, else from the material's index.
function boxColour(name, index, floor) {
  const n = typeof name === 'string' ? name : name && typeof name.name === 'string' ? name.name : '';
  if (name && Array.isArray(name.color)) return new THREE.Color(name.color[0], name.color[1], name.color[2]);
  if (/grass/i.test(n)) return new THREE.Color(0x56703e);
  if (/sand|desert/i.test(n)) return new THREE.Color(0xc2a878);
  if (/water|sea/i.test(n)) return new THREE.Color(0x3a6a88);
  if (/wood|crate/i.test(n)) return new THREE.Color(0x8a6438);
  if (/metal|steel|container/i.test(n)) return new THREE.Color(0x6a7480);
  if (/brick/i.test(n)) return new THREE.Color(0x8c4a38);
  if (/ground|floor|road|asphalt/i.test(n) || (n === '' && floor)) return new THREE.Color(0x6c665a);
  return new THREE.Color(BOX_COLOURS[Math.abs(index | 0) % BOX_COLOURS.length]);
}

// Lambert with a faint world-space checker of 2 m: on flat-coloured boxes it
// is what shows the player moving.
function checkeredMaterial(colour) {
  // Both sides: a camera that ends up inside a box (a body fallen against a
  // wall, the floor) sees the box, not the sky through it.
  const m = new THREE.MeshLambertMaterial({ color: colour, side: THREE.DoubleSide });
  m.onBeforeCompile = (shader) => {
    shader.vertexShader = shader.vertexShader
      .replace('#include <common>', '#include <common>\nvarying vec3 vCheckPos;')
      .replace('#include <worldpos_vertex>', '#include <worldpos_vertex>\nvCheckPos = (modelMatrix * vec4(transformed, 1.0)).xyz - normalize(mat3(modelMatrix) * objectNormal) * 0.01;');
    shader.fragmentShader = shader.fragmentShader
      .replace('#include <common>', '#include <common>\nvarying vec3 vCheckPos;')
      .replace('#include <color_fragment>', '#include <color_fragment>\nvec3 cell = floor(vCheckPos * 0.5);\ndiffuseColor.rgb *= mod(cell.x + cell.y + cell.z, 2.0) < 0.5 ? 0.9 : 1.0;');
  };
  return m;
}

export class SceneView {
  constructor(canvas) {
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: false, powerPreference: 'high-performance' });
    this.renderer.setClearColor(0x101418);
    this.renderer.autoClear = false;
    this.scene = new THREE.Scene();
    this.gunScene = new THREE.Scene();  // the gun in view, drawn over the world
    this.gunScene.add(new THREE.HemisphereLight(0xffffff, 0x404040, 1.6));
    this.camera = new THREE.PerspectiveCamera(60, 1, 0.05, 500);
    this.sky = new Sky(this.scene);
    this.objects = new Map();  // id → {kind, variant, object, seen, …}
    this.frame = 0;
    this.materials = { vertex: new THREE.MeshLambertMaterial({ vertexColors: true }) };
    this.materials.hit = new THREE.MeshLambertMaterial({ vertexColors: true, emissive: 0xaa1010 });
    this.materials.glow = new THREE.MeshBasicMaterial({ vertexColors: true, fog: false });
    this.materials.gun = new THREE.MeshLambertMaterial({ vertexColors: true });
    this.geometries = new Map();
    this.boxGeometry = new THREE.BoxGeometry(1, 1, 1);
    this.boxMaterials = new Map();
    this.envMaterials = [];
    this.damageTextures = new Map();
    this.hasCamera = false;
    this.bestPixelRatio = Math.min(window.devicePixelRatio || 1, 2);
    this.pixelRatio = this.bestPixelRatio;
    this.tmpQ = new THREE.Quaternion();
    this.tmpV = new THREE.Vector3();
    this.lastNow = 0;
  }

  resize(width, height) {
    this.renderer.setPixelRatio(this.pixelRatio);
    this.renderer.setSize(width, height, false);
    this.camera.aspect = width / Math.max(1, height);
    this.camera.updateProjectionMatrix();
    this.size = { width, height };
  }

  // Software GL draws every pixel on the processor: a page that falls behind
  // draws fewer of them rather than fewer frames.
  lowerResolution() {
    if (this.pixelRatio <= 0.5) return false;
    this.pixelRatio = Math.max(0.5, this.pixelRatio - 0.25);
    if (this.size) this.resize(this.size.width, this.size.height);
    return true;
  }

  // And back up, a step at a time, once it keeps up again.
  raiseResolution() {
    if (this.pixelRatio >= this.bestPixelRatio) return false;
    this.pixelRatio = Math.min(this.bestPixelRatio, this.pixelRatio + 0.25);
    if (this.size) this.resize(this.size.width, this.size.height);
    return true;
  }

  setEnv(env) {
    this.sky.set(env);
    const materials = Array.isArray(env.materials) ? env.materials : [];
    const key = JSON.stringify(materials);
    if (key !== this.materialsKey) {
      this.materialsKey = key;
      this.envMaterials = materials;
      this.boxMaterials.clear();
    }
  }

  // A new scene: every object of the old one goes.
  clear() {
    for (const o of this.objects.values()) this.drop(o);
    this.objects.clear();
  }

  drop(o) {
    (o.object.parent || this.scene).remove(o.object);
  }

  geometry(key, make) {
    let g = this.geometries.get(key);
    if (!g) {
      g = make();
      this.geometries.set(key, g);
    }
    return g;
  }

  boxMaterial(index, floor = false) {
    const key = `${index}:${floor}`;
    let m = this.boxMaterials.get(key);
    if (!m) {
      m = checkeredMaterial(boxColour(this.envMaterials[index], index, floor));
      this.boxMaterials.set(key, m);
    }
    return m;
  }

  damageTexture(text) {
    let t = this.damageTextures.get(text);
    if (!t) {
      if (this.damageTextures.size > 128) {
        for (const old of this.damageTextures.values()) old.dispose();
        this.damageTextures.clear();
      }
      const c = document.createElement('canvas');
      c.width = 128;
      c.height = 64;
      const g = c.getContext('2d');
      g.font = 'bold 44px system-ui, sans-serif';
      g.textAlign = 'center';
      g.textBaseline = 'middle';
      g.lineWidth = 6;
      g.strokeStyle = 'rgba(0,0,0,0.8)';
      g.strokeText(text, 64, 34);
      g.fillStyle = '#ffd84a';
      g.fillText(text, 64, 34);
      t = new THREE.CanvasTexture(c);
      t.colorSpace = THREE.SRGBColorSpace;
      this.damageTextures.set(text, t);
    }
    return t;
  }

  // `extra` is the record's last field: a soldier's faction, a box's floor mark.
  make(kind, variant, extra) {
    const mat = this.materials;
    const mesh = (g, m = mat.vertex) => new THREE.Mesh(g, m);
    switch (kind) {
      case KIND.box:
        return { object: new THREE.Mesh(this.boxGeometry, this.boxMaterial(variant, extra === 1)), sized: true };
      case KIND.player:
      case KIND.soldier: {
        const side = kind === KIND.player ? 0 : variant;
        const colours = models.factionColours(side, extra);
        const look = side === 0 ? 'ours' : `enemy${extra}`;
        const root = new THREE.Group();
        const body = mesh(this.geometry(`body-${look}`, () => models.soldierBody(colours)));
        const leg = this.geometry(`leg-${look}`, () => models.soldierLeg(colours));
        const left = mesh(leg);
        const right = mesh(leg);
        left.position.set(-0.11, 0.86, 0);
        right.position.set(0.11, 0.86, 0);
        const flash = mesh(this.geometry('flash', models.muzzleFlash), mat.glow);
        flash.position.set(0.2, 1.36, -0.85);
        flash.visible = false;
        const health = new THREE.Sprite(new THREE.SpriteMaterial({ color: 0x40e040, fog: false, depthWrite: false }));
        health.position.set(0, 2.1, 0);
        health.scale.set(0.8, 0.07, 1);
        const pose = new THREE.Group();
        pose.add(body, left, right, flash);
        root.add(pose, health);
        return { object: root, pose, body, legs: [left, right], flash, health, phase: 0, fall: 0 };
      }
      case KIND.helicopter: {
        const root = new THREE.Group();
        root.add(mesh(this.geometry('heli', models.helicopterBody)));
        const blades = mesh(this.geometry('rotor', models.rotor));
        blades.position.set(0, 3.05, -0.6);
        root.add(blades);
        return { object: root, spin: blades };
      }
      case KIND.parachute:
        return { object: mesh(this.geometry('chute', models.parachute)) };
      case KIND.pickup:
        return { object: mesh(this.geometry(`pickup${variant}`, () => models.pickup(variant))), bob: true };
      case KIND.grenade: {
        const root = new THREE.Group();
        const shell = mesh(this.geometry('grenade', models.grenade));
        const blast = mesh(this.geometry('fireball', models.fireball), new THREE.MeshBasicMaterial({
          vertexColors: true, transparent: true, opacity: 1, depthWrite: false, fog: false,
        }));
        blast.visible = false;
        root.add(shell, blast);
        return { object: root, shell, blast, boom: 0 };
      }
      case KIND.barrel:
        return { object: mesh(this.geometry('barrel', models.barrel)) };
      case KIND.flash:
        return { object: mesh(this.geometry('flash', models.muzzleFlash), mat.glow) };
      case KIND.hit:
        return { object: mesh(this.geometry(`impact${variant === 1}`, () => models.impact(variant === 1)), mat.glow) };
      case KIND.damage: {
        const s = new THREE.Sprite(new THREE.SpriteMaterial({ transparent: true, depthTest: false, fog: false }));
        s.renderOrder = 10;
        return { object: s, text: null };
      }
      case KIND.gun: {
        const g = mesh(this.geometry(`gun${variant}`, () => models.viewGun(variant)), mat.gun);
        return { object: g, inGunScene: true };
      }
      case KIND.objective: {
        const root = new THREE.Group();
        let light = null;
        if (variant === 0) {
          root.add(mesh(this.geometry('bomb', models.bomb)));
          light = new THREE.Mesh(this.geometry('bombLight', () => new THREE.BoxGeometry(0.1, 0.1, 0.1)),
            new THREE.MeshBasicMaterial({ color: 0xff2020, fog: false }));
          light.position.set(0.18, 0.44, 0.08);
          root.add(light);
        }
        const marker = new THREE.Mesh(
          this.geometry('marker', () => new THREE.CylinderGeometry(0.8, 0.8, 3, 12, 1, true)),
          new THREE.MeshBasicMaterial({ color: 0xffd040, transparent: true, opacity: 0.18, depthWrite: false, side: THREE.DoubleSide }),
        );
        marker.position.y = 1.5;
        root.add(marker);
        return { object: root, marker, light };
      }
      case KIND.prop:
      default:
        return { object: new THREE.Mesh(this.boxGeometry, this.boxMaterial(7)), sized: true };
    }
  }

  // Where a record's object is kept: its id, or for an effect of no object
  // its kind and its place among this frame's effects of that kind.
  key(id, kind, effects) {
    if (id > 0) return id;
    const n = (effects[kind] = (effects[kind] || 0) + 1);
    return `fx${kind}:${n}`;
  }

  // One frame's view: `data` holds `count` records.
  update(data, count, now) {
    const dt = this.lastNow ? Math.min(0.1, (now - this.lastNow) / 1000) : 1 / 60;
    this.lastNow = now;
    this.lastDt = dt;
    this.frame++;
    const frame = this.frame;
    const effects = {};
    for (let r = 0; r < count; ++r) {
      const at = r * VIEW_STRIDE;
      const kind = data[at + 1] | 0;
      const id = this.key(data[at], kind, effects);
      const variant = data[at + 2] | 0;
      const flags = data[at + 3] | 0;
      const extra = data[at + 15] | 0;
      let o = this.objects.get(id);
      if (o && (o.kind !== kind || o.variant !== variant || o.extra !== extra)) {
        this.drop(o);
        this.objects.delete(id);
        o = null;
      }
      if (!o) {
        o = this.make(kind, variant, extra);
        o.kind = kind;
        o.variant = variant;
        o.extra = extra;
        (o.inGunScene ? this.gunScene : this.scene).add(o.object);
        this.objects.set(id, o);
      }
      o.seen = frame;
      const obj = o.object;
      obj.visible = (flags & FLAG_VISIBLE) !== 0;
      if (!obj.visible) continue;
      const px = data[at + 4];
      const py = data[at + 5];
      const pz = data[at + 6];
      toThreePosition(px, py, pz, obj.position);
      toThreeQuaternion(data[at + 7], data[at + 8], data[at + 9], data[at + 10], obj.quaternion);
      const sx = data[at + 11];
      const sy = data[at + 12];
      const sz = data[at + 13];
      if (sx > 0 && sy > 0 && sz > 0 && sx < 1e4 && sy < 1e4 && sz < 1e4) obj.scale.set(sx, sy, sz);
      const value = data[at + 14];
      this.animate(o, kind, flags, value, dt, frame);
    }
    for (const o of this.objects.values()) if (o.seen !== frame && o.object.visible) o.object.visible = false;
  }

  animate(o, kind, flags, value, dt, frame) {
    const obj = o.object;
    switch (kind) {
      case KIND.player:
      case KIND.soldier: {
        // The legs swing with the ground speed the frames show.
        const last = o.last || obj.position.clone();
        const speed = dt > 0 ? Math.hypot(obj.position.x - last.x, obj.position.z - last.z) / dt : 0;
        o.last = last.copy(obj.position);
        const dead = (flags & FLAG_DEAD) !== 0;
        const walk = dead ? 0 : Math.min(1, speed / 3);
        o.phase += dt * (4 + speed * 2.5);
        const swing = Math.sin(o.phase) * 0.7 * walk;
        o.legs[0].rotation.x = swing;
        o.legs[1].rotation.x = -swing;
        // A body the engine leaves standing falls over when it dies; one it
        // has tipped over itself is drawn as it lies.
        const upright = this.tmpV.set(0, 1, 0).applyQuaternion(obj.quaternion).y > 0.8;
        o.fall = dead && upright ? Math.min(1, o.fall + dt * 3) : 0;
        o.pose.rotation.x = (o.fall * Math.PI) / 2;
        o.pose.position.y = -o.fall * 0.15;
        o.flash.visible = !dead && (flags & FLAG_FIRING) !== 0 && frame % 2 === 0;
        o.body.material = (flags & FLAG_HIT) !== 0 ? this.materials.hit : this.materials.vertex;
        const h = Math.min(1, Math.max(0, value));
        const showHealth = !dead && kind === KIND.soldier && h > 0 && h < 1;
        o.health.visible = showHealth;
        if (showHealth) {
          o.health.scale.x = 0.8 * h;
          o.health.material.color.setRGB(1 - h, h, 0.15);
        }
        // The player's own body is where the camera is: drawn only when the
        // camera stands away from it (the intro, the fall).
        if (kind === KIND.player) obj.visible = !this.cameraAt(obj.position, 1.2);
        break;
      }
      case KIND.helicopter:
        // A wreck's rotor stands still.
        if ((flags & FLAG_DEAD) === 0) o.spin.rotation.y += dt * 25;
        break;
      case KIND.grenade: {
        // The blast: a fireball growing and fading for half a second.
        const exploded = (flags & FLAG_DEAD) !== 0;
        o.boom = exploded ? o.boom + dt : 0;
        o.shell.visible = !exploded;
        o.blast.visible = exploded && o.boom < 0.5;
        if (o.blast.visible) {
          o.blast.scale.setScalar(0.5 + o.boom * 8);
          o.blast.material.opacity = 1 - o.boom * 2;
        }
        break;
      }
      case KIND.pickup:
        obj.rotateY((frame * 0.03) % (Math.PI * 2));
        break;
      case KIND.flash:
      case KIND.hit:
        obj.rotateZ(frame * 0.9);
        break;
      case KIND.damage: {
        const text = String(Math.round(value));
        if (text !== o.text) {
          o.text = text;
          obj.material.map = this.damageTexture(text);
          obj.material.needsUpdate = true;
        }
        obj.quaternion.identity();
        // World-sized far off, but never larger on screen than at 8 m: a hit
        // on a soldier at arm's length would otherwise fill the view.
        const near = this.hasCamera ? Math.min(1, this.camera.position.distanceTo(obj.position) / 8) : 1;
        obj.scale.set(0.9 * near, 0.45 * near, 1);
        break;
      }
      case KIND.objective:
        o.marker.material.opacity = 0.12 + 0.08 * Math.sin(frame * 0.1);
        if (o.light) {
          // Armed it blinks red; defused it stays green.
          const defused = value >= 1;
          o.light.material.color.setHex(defused ? 0x30e040 : 0xff2020);
          o.light.visible = defused || frame % 40 < 20;
        }
        o.marker.visible = !(o.light && value >= 1);
        break;
      default:
        break;
    }
  }

  cameraAt(position, within) {
    return this.hasCamera && this.camera.position.distanceTo(position) < within;
  }

  // The game's camera: 16 floats (position, rotation, vertical field of
  // view, near, far, flags; bit 0 of the flags: a camera exists).
  setCamera(c) {
    this.hasCamera = c.length >= 11 && (c[10] & 1) !== 0;
    if (!this.hasCamera) return;
    toThreePosition(c[0], c[1], c[2], this.camera.position);
    toThreeQuaternion(c[3], c[4], c[5], c[6], this.camera.quaternion);
    const fov = c[7] > 1 && c[7] < 179 ? c[7] : 60;
    const near = c[8] > 0 ? c[8] : 0.05;
    const far = c[9] > near ? c[9] : 500;
    if (fov !== this.camera.fov || near !== this.camera.near || far !== this.camera.far) {
      this.camera.fov = fov;
      this.camera.near = near;
      this.camera.far = far;
      this.camera.updateProjectionMatrix();
    }
  }

  render(now) {
    if (!this.hasCamera) {
      // The menu: the sky turning slowly behind the interface.
      this.camera.position.set(0, 2, 0);
      this.camera.rotation.set(0.15, now * 0.00005, 0, 'YXZ');
    }
    this.sky.update(this.camera.position, this.lastDt || 1 / 60);
    const r = this.renderer;
    r.clear();
    r.render(this.scene, this.camera);
    if (this.hasCamera) {
      r.clearDepth();
      r.render(this.gunScene, this.camera);
    }
  }

  // What drew the picture, for the figures the page reports.
  rendererName() {
    const gl = this.renderer.getContext();
    const ext = gl.getExtension('WEBGL_debug_renderer_info');
    return String(ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
  }
}
