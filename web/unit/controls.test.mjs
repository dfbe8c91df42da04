import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LookCarry, stickAxes } from '../src/controls.js';

test('the stick reads right and up the screen as positive, never past full deflection', () => {
  const cases = [
    [[0, 0], { x: 0, y: 0 }],
    [[60, 0], { x: 1, y: 0 }],
    [[0, -60], { x: 0, y: 1 }],
    [[-30, 30], { x: -0.5, y: -0.5 }],
    [[600, 0], { x: 1, y: 0 }],
    [[120, -120], { x: Math.SQRT1_2, y: Math.SQRT1_2 }],
    [[NaN, 5], { x: 0, y: 0 }],
    [[Infinity, 0], { x: 0, y: 0 }],
  ];
  for (const [[dx, dy], want] of cases) {
    const got = stickAxes(dx, dy, 60);
    assert.ok(Math.abs(got.x - want.x) < 1e-9 && Math.abs(got.y - want.y) < 1e-9, `${dx},${dy} → ${got.x},${got.y}`);
  }
});

// Feeds a drag as frames of [added, expected ticks, ticks that ran] and
// returns what the ticks took in all.
function turned(frames) {
  const c = new LookCarry();
  let total = 0;
  for (const [add, expected, ran] of frames) {
    c.add(add);
    const axis = c.axis(expected);
    c.took(ran);
    total += axis * ran;
  }
  return { total, left: c.pending };
}

test('a drag turns the view by its whole length however the ticks fall', () => {
  const cases = [
    ['one tick a frame', [[5, 1, 1], [5, 1, 1], [0, 1, 1]], 10],
    ['two ticks a frame', [[10, 2, 2], [0, 2, 2]], 10],
    ['a frame that ran no tick', [[6, 1, 0], [4, 1, 1], [0, 1, 1]], 10],
    ['fewer ticks than expected', [[10, 4, 2], [0, 1, 1], [0, 1, 1]], 10],
    ['a left drag', [[-8, 2, 2], [0, 1, 1]], -8],
  ];
  for (const [name, frames, want] of cases) {
    const { total, left } = turned(frames);
    assert.ok(Math.abs(total - want) < 1e-9, `${name}: turned ${total}, not ${want}`);
    assert.equal(left, 0, `${name}: ${left} left over`);
  }
});

test('more ticks than expected never owe a turn back the other way', () => {
  const { total, left } = turned([[10, 1, 3], [0, 1, 1]]);
  assert.equal(total, 30);  // the frame's three ticks each read the axis
  assert.equal(left, 0);
});

test('garbage added to a drag is ignored', () => {
  const c = new LookCarry();
  c.add(NaN);
  c.add(Infinity);
  c.add(2);
  assert.equal(c.axis(1), 2);
});
