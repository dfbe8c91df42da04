// Low-poly models of the things the game shows, built from a few boxes and
// cones merged into one geometry with vertex colours each, so a soldier is one
// or three draw calls and software GL on a phone-sized page keeps up.
// Model space is three.js's: y up, forward is -z (the engine's +z, flipped).
import * as THREE from '../vendor/three.module.js';

const tmpColor = new THREE.Color();

// One part: a geometry placed at `at` (x, y, z) turned by `turn` (Euler
// radians) in the model, in `color`.
function part(geometry, color, at = [0, 0, 0], turn = [0, 0, 0]) {
  const m = new THREE.Matrix4().compose(
    new THREE.Vector3(...at),
    new THREE.Quaternion().setFromEuler(new THREE.Euler(...turn)),
    new THREE.Vector3(1, 1, 1),
  );
  return { geometry, color, m };
}

export function merge(parts) {
  let count = 0;
  const flat = parts.map((p) => {
    const g = (p.geometry.index ? p.geometry.toNonIndexed() : p.geometry.clone()).applyMatrix4(p.m);
    count += g.attributes.position.count;
    return { g, color: p.color };
  });
  const position = new Float32Array(count * 3);
  const normal = new Float32Array(count * 3);
  const color = new Float32Array(count * 3);
  let at = 0;
  for (const { g, color: c } of flat) {
    const n = g.attributes.position.count;
    position.set(g.attributes.position.array, at * 3);
    normal.set(g.attributes.normal.array, at * 3);
    tmpColor.set(c);
    for (let i = 0; i < n; ++i) tmpColor.toArray(color, (at + i) * 3);
    at += n;
    g.dispose();
  }
  const out = new THREE.BufferGeometry();
  out.setAttribute('position', new THREE.BufferAttribute(position, 3));
  out.setAttribute('normal', new THREE.BufferAttribute(normal, 3));
  out.setAttribute('color', new THREE.BufferAttribute(color, 3));
  out.computeBoundingSphere();
  return out;
}

const box = (w, h, d) => new THREE.BoxGeometry(w, h, d);
const cyl = (r0, r1, h, n = 8) => new THREE.CylinderGeometry(r0, r1, h, n);

// Soldiers by side: the player's side in blue-grey with a blue band, each
// enemy faction in its own colours (the army, the terrorists, the cyber
// soldiers), with a band a player can pick out at a distance.
const PLAYER_SIDE = { cloth: 0x4a5f7a, vest: 0x2e3d52, skin: 0xd1a27a, band: 0x4fa3ff };
export const FACTION_COLOURS = [
  { cloth: 0x56703e, vest: 0x3a4c2a, skin: 0xc28f6a, band: 0xffd040 },
  { cloth: 0x3e3832, vest: 0x25211d, skin: 0xb98660, band: 0xe03a30 },
  { cloth: 0x5c6672, vest: 0x3a424c, skin: 0xc79a74, band: 0x30e0ff },
];

// `side` 0 is the player's; `faction` is an enemy's (0 to 2), -1 on the player's side.
export function factionColours(side, faction) {
  if (side === 0) return PLAYER_SIDE;
  const i = Number.isInteger(faction) && faction >= 0 ? faction % FACTION_COLOURS.length : 0;
  return FACTION_COLOURS[i];
}

// A soldier without its legs (they swing on their own) standing on y = 0.
export function soldierBody(colours) {
  const { cloth, vest, skin, band } = colours;
  return merge([
    part(box(0.5, 0.62, 0.28), cloth, [0, 1.18, 0]),          // torso
    part(box(0.54, 0.4, 0.32), vest, [0, 1.25, 0]),           // vest
    part(box(0.36, 0.14, 0.26), cloth, [0, 0.86, 0]),         // hips
    part(box(0.24, 0.26, 0.24), skin, [0, 1.62, 0]),          // head
    part(box(0.28, 0.1, 0.3), vest, [0, 1.78, 0]),            // helmet
    part(box(0.26, 0.04, 0.02), band, [0, 1.72, -0.15]),      // a band of the side's colour
    part(box(0.13, 0.5, 0.14), cloth, [-0.33, 1.18, -0.08], [0.5, 0, 0]),  // left arm, forward
    part(box(0.13, 0.5, 0.14), cloth, [0.33, 1.2, -0.12], [0.9, 0, 0]),    // right arm, on the gun
    part(box(0.07, 0.1, 0.7), 0x1c1c1c, [0.2, 1.36, -0.42]),  // rifle
    part(box(0.06, 0.16, 0.08), 0x1c1c1c, [0.2, 1.26, -0.28]),
  ]);
}

// One leg, hanging from the hip at the origin.
export function soldierLeg(colours) {
  return merge([
    part(box(0.17, 0.78, 0.2), colours.cloth, [0, -0.39, 0]),
    part(box(0.19, 0.1, 0.28), 0x2a2420, [0, -0.8, -0.04]),
  ]);
}

export function helicopterBody() {
  const hull = 0x4a5a48;
  const dark = 0x2a322a;
  return merge([
    part(box(2.4, 1.8, 4.4), hull, [0, 1.6, -0.6]),
    part(box(2.0, 1.2, 1.2), 0x7fa0b8, [0, 1.9, -3.1]),        // canopy
    part(box(0.6, 0.6, 4.2), hull, [0, 2.0, 3.4]),             // tail boom
    part(box(0.12, 1.4, 0.9), dark, [0, 2.6, 5.3]),            // fin
    part(box(0.12, 0.12, 4.0), dark, [-0.9, 0.25, -0.6]),      // skids
    part(box(0.12, 0.12, 4.0), dark, [0.9, 0.25, -0.6]),
    part(box(0.1, 0.6, 0.1), dark, [-0.9, 0.55, 0.4]),
    part(box(0.1, 0.6, 0.1), dark, [0.9, 0.55, 0.4]),
    part(box(0.1, 0.6, 0.1), dark, [-0.9, 0.55, -1.6]),
    part(box(0.1, 0.6, 0.1), dark, [0.9, 0.55, -1.6]),
    part(cyl(0.2, 0.2, 0.5), dark, [0, 2.75, -0.6]),           // mast
  ]);
}

export function rotor() {
  return merge([
    part(box(9, 0.06, 0.35), 0x1a1a1a, [0, 0, 0]),
    part(box(0.35, 0.06, 9), 0x1a1a1a, [0, 0, 0]),
  ]);
}

export function parachute() {
  const canopy = new THREE.SphereGeometry(3, 10, 4, 0, Math.PI * 2, 0, Math.PI / 2.6);
  const lines = [];
  for (let i = 0; i < 4; ++i) {
    const a = (i / 4) * Math.PI * 2 + Math.PI / 4;
    lines.push(part(box(0.03, 3.2, 0.03), 0xdddddd, [Math.cos(a) * 1.1, 3.1, Math.sin(a) * 1.1], [Math.sin(a) * 0.45, 0, -Math.cos(a) * 0.45]));
  }
  return merge([part(canopy, 0xe0e4d8, [0, 2.4, 0]), ...lines]);
}

// Pickups by type: a medkit, grenades, a gun, a coin; others a crate.
export function pickup(variant) {
  switch (variant) {
    case 0:
      return merge([
        part(box(0.5, 0.34, 0.34), 0xf2f2f2, [0, 0.3, 0]),
        part(box(0.3, 0.08, 0.36), 0xd02020, [0, 0.3, 0]),
        part(box(0.08, 0.28, 0.36), 0xd02020, [0, 0.3, 0]),
      ]);
    case 1:
      return merge([
        part(new THREE.IcosahedronGeometry(0.14, 0), 0x3f5a2a, [-0.12, 0.3, 0]),
        part(new THREE.IcosahedronGeometry(0.14, 0), 0x3f5a2a, [0.12, 0.3, 0]),
        part(box(0.06, 0.08, 0.06), 0x999999, [-0.12, 0.46, 0]),
        part(box(0.06, 0.08, 0.06), 0x999999, [0.12, 0.46, 0]),
      ]);
    case 2:
      return merge([
        part(box(0.1, 0.14, 0.8), 0x202020, [0, 0.35, 0]),
        part(box(0.08, 0.2, 0.1), 0x202020, [0, 0.22, 0.1]),
        part(box(0.12, 0.12, 0.3), 0x6a4a2a, [0, 0.32, 0.45]),
      ]);
    case 3:
      return merge([part(cyl(0.25, 0.25, 0.06, 12), 0xf0c030, [0, 0.45, 0], [Math.PI / 2, 0, 0])]);
    default:
      return merge([part(box(0.5, 0.5, 0.5), 0xc8a032, [0, 0.3, 0])]);
  }
}

export function grenade() {
  return merge([
    part(new THREE.IcosahedronGeometry(0.09, 0), 0x3a4f24, [0, 0, 0]),
    part(box(0.04, 0.06, 0.04), 0x8a8a8a, [0, 0.1, 0]),
  ]);
}

export function barrel() {
  return merge([
    part(cyl(0.34, 0.34, 1.0, 10), 0xb8371e, [0, 0.5, 0]),
    part(cyl(0.35, 0.35, 0.05, 10), 0x6a1e10, [0, 0.3, 0]),
    part(cyl(0.35, 0.35, 0.05, 10), 0x6a1e10, [0, 0.7, 0]),
    part(box(0.36, 0.12, 0.02), 0xf0d020, [0, 0.5, -0.34]),
  ]);
}

// A bomb: its case, with a light of its own (red armed, green defused).
export function bomb() {
  return merge([
    part(box(0.6, 0.3, 0.4), 0x2a2a2a, [0, 0.15, 0]),
    part(box(0.5, 0.05, 0.3), 0x3a6a3a, [0, 0.32, 0]),
    part(box(0.1, 0.1, 0.1), 0x3a3a3a, [0.18, 0.38, -0.08]),
  ]);
}

export function fireball() {
  return merge([part(new THREE.IcosahedronGeometry(1, 1), 0xffa040, [0, 0, 0])]);
}

// The gun in view, by the weapon's slot in the player's inventory (the
// knife in 1, the shop's gun n in n + 2, the minigun in 10, the grenade in
// 14, the sniper rifle in 16); the model's muzzle points down -z.
const GUN_SHAPES = [
  { length: 0.55, height: 0.09, stock: 0.22, colour: 0x262626 },  // rifle
  { length: 0.32, height: 0.1, stock: 0, colour: 0x303030 },      // pistol
  { length: 0.45, height: 0.11, stock: 0.14, colour: 0x2b2b2b },  // carbine
  { length: 0.7, height: 0.1, stock: 0.24, colour: 0x3a3324 },    // shotgun
  { length: 0.9, height: 0.09, stock: 0.26, colour: 0x2c3324 },   // sniper
];

const hand = (at) => part(box(0.1, 0.12, 0.2), 0xc8956c, at);

export function viewGun(slot) {
  if (slot === 1) {
    return merge([
      part(box(0.03, 0.04, 0.26), 0xc0c4c8, [0, 0, -0.16]),
      part(box(0.04, 0.06, 0.12), 0x2a2018, [0, 0, 0.02]),
      hand([0, -0.06, 0.04]),
    ]);
  }
  if (slot === 14) {
    return merge([part(new THREE.IcosahedronGeometry(0.06, 0), 0x3a4f24, [0, 0, -0.05]), hand([0, -0.08, 0.02])]);
  }
  if (slot === 10) {
    const barrels = [];
    for (let i = 0; i < 6; ++i) {
      const a = (i / 6) * Math.PI * 2;
      barrels.push(part(cyl(0.015, 0.015, 0.6, 5), 0x222222, [Math.cos(a) * 0.04, Math.sin(a) * 0.04, -0.4], [Math.PI / 2, 0, 0]));
    }
    return merge([part(box(0.14, 0.14, 0.3), 0x2e2e2e, [0, 0, 0]), ...barrels, hand([0, -0.12, 0.06])]);
  }
  const v = slot === 16 ? 4 : Number.isInteger(slot) && slot >= 2 ? slot - 2 : 0;
  const s = GUN_SHAPES[v % GUN_SHAPES.length];
  const parts = [
    part(box(0.07, s.height, s.length), s.colour, [0, 0, -s.length / 2]),
    part(box(0.06, 0.16, 0.08), s.colour, [0, -0.11, -0.04]),                   // grip
    part(box(0.05, 0.14, 0.07), 0x444444, [0, -0.1, -0.2]),                     // magazine
    part(box(0.02, 0.03, 0.02), 0x888888, [0, s.height / 2 + 0.015, -s.length + 0.04]),  // sight
    hand([0, -0.12, 0.06]),
  ];
  if (s.stock > 0) parts.push(part(box(0.06, 0.1, s.stock), s.colour, [0, -0.02, s.stock / 2]));
  if (slot === 16) parts.push(part(cyl(0.035, 0.035, 0.3, 6), 0x111111, [0, 0.09, -0.35], [Math.PI / 2, 0, 0]));
  return merge(parts);
}

export function muzzleFlash() {
  return merge([
    part(new THREE.OctahedronGeometry(0.12, 0), 0xffe27a, [0, 0, 0]),
    part(new THREE.ConeGeometry(0.07, 0.3, 5), 0xffa030, [0, 0, -0.16], [-Math.PI / 2, 0, 0]),
  ]);
}

// A hit mark: sparks on a wall, red on a body.
export function impact(onBody) {
  return merge([part(new THREE.OctahedronGeometry(onBody ? 0.12 : 0.08, 0), onBody ? 0xc01818 : 0xfff0c0, [0, 0, 0])]);
}

export function unknownBox() {
  return merge([part(box(1, 1, 1), 0x808080, [0, 0, 0])]);
}
