import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as THREE from 'three';
import { cameraPose, seedFrom, toThreePosition, toThreeQuaternion } from '../src/coords.js';

const close = (a, b, eps = 1e-5) => Math.abs(a - b) < eps;

test('a turned point lands in the same place whether flipped before or after the turn', () => {
  const turns = [
    [new THREE.Vector3(0, 1, 0), 90], [new THREE.Vector3(1, 0, 0), 30],
    [new THREE.Vector3(0, 0, 1), -45], [new THREE.Vector3(1, 2, -3).normalize(), 127],
  ];
  const point = [0.3, -1.2, 2.5];
  for (const [axis, deg] of turns) {
    const q = new THREE.Quaternion().setFromAxisAngle(axis, THREE.MathUtils.degToRad(deg));
    const turnedInEngine = new THREE.Vector3(...point).applyQuaternion(q);
    const want = toThreePosition(turnedInEngine.x, turnedInEngine.y, turnedInEngine.z, new THREE.Vector3());
    const flippedQ = toThreeQuaternion(q.x, q.y, q.z, q.w, new THREE.Quaternion());
    const got = toThreePosition(...point, new THREE.Vector3()).applyQuaternion(flippedQ);
    assert.ok(got.distanceTo(want) < 1e-5, `${deg}° about ${axis.toArray()}`);
  }
});

test('the camera pose reads yaw and pitch in the engine\'s axes', () => {
  const pose = (axis, deg) => {
    const q = new THREE.Quaternion().setFromAxisAngle(axis, THREE.MathUtils.degToRad(deg));
    return cameraPose([1, 2, 3, q.x, q.y, q.z, q.w, 60, 0.1, 500, 1]);
  };
  const right = pose(new THREE.Vector3(0, 1, 0), 90);
  assert.ok(close(right.yaw, 90) && close(right.pitch, 0), JSON.stringify(right));
  // Left-handed: a positive turn about x looks down.
  const down = pose(new THREE.Vector3(1, 0, 0), 30);
  assert.ok(close(down.pitch, -30) && close(down.yaw, 0), JSON.stringify(down));
  assert.deepEqual([right.x, right.y, right.z], [1, 2, 3]);
  assert.equal(cameraPose([0, 0, 0, 0, 0, 0, 1, 60, 0.1, 500, 0]), null);
  assert.equal(cameraPose(new Float32Array(0)), null);
});

test('the seed comes from the address when it is a whole number, else from the clock', () => {
  const cases = [['?seed=42', 42], ['?seed=0', 0], ['?seed= 7 ', 7], ['?seed=-1', 1234], ['?seed=1e9', 1234],
    ['?seed=abc', 1234], ['?seed=1234567890123456', 1234], ['', 1234], ['?seed=', 1234]];
  for (const [search, want] of cases) assert.equal(seedFrom(search, 1234), want, search);
});
