// The engine's axes are left-handed (x right, y up, z forward); three.js's are
// right-handed. Mirroring z maps one onto the other: positions flip z, and a
// rotation keeps its angle about the mirrored axis, which for a quaternion
// means flipping x and y.

export function toThreePosition(x, y, z, out) {
  return out.set(x, y, -z);
}

export function toThreeQuaternion(x, y, z, w, out) {
  return out.set(-x, -y, z, w);
}

// The engine camera's place and aim in the engine's own axes: yaw about y
// from +z toward +x, pitch up positive, in degrees. Null without a camera.
export function cameraPose(c) {
  if (!c || c.length < 11 || (c[10] & 1) === 0) return null;
  const [x, y, z, qx, qy, qz, qw] = c;
  // The camera's forward (+z) turned by its rotation.
  const fx = 2 * (qx * qz + qw * qy);
  const fy = 2 * (qy * qz - qw * qx);
  const fz = 1 - 2 * (qx * qx + qy * qy);
  const deg = 180 / Math.PI;
  return {
    x, y, z,
    yaw: Math.atan2(fx, fz) * deg,
    pitch: Math.asin(Math.max(-1, Math.min(1, fy))) * deg,
  };
}

// ?seed=N: a whole number the game's generator starts from; else the clock's.
export function seedFrom(search, now = Date.now()) {
  const text = new URLSearchParams(search).get('seed');
  if (text !== null && /^\d{1,15}$/.test(text.trim())) return Number(text.trim());
  return now % 2147483647;
}
