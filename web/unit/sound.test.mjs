import { test } from 'node:test';
import assert from 'node:assert/strict';
import { recipeFor, synthesize } from '../src/sound.js';

test('clip names get the sound their name says', () => {
  const cases = [
    ['Shot', 'shot'], ['rifle_fire', 'shot'], ['reloading_1', 'reload'], ['button_click_0', 'click'],
    ['menu_theme', 'music'], ['mission_drums', 'music'], ['battlefield_2', 'ambience'],
    ['headshot', 'voice'], ['death_2', 'voice'], ['grenade_call_0', 'voice'], ['streak_rampage', 'voice'],
    ['healing_0', 'chime'], ['barrel_explosion', 'explosion'], ['footstep_3', 'step'], ['KnifeSwing', 'whoosh'], ['GrenadeThrow', 'whoosh'], ['EnemyShot', 'shot'], ['Explosion', 'explosion'], ['zzz', 'blip'],
  ];
  for (const [name, recipe] of cases) assert.equal(recipeFor(name), recipe, name);
});

test('a clip sounds the same every time, and two clips of one recipe differ', () => {
  const a = synthesize('shout_0', 22050);
  assert.deepEqual(synthesize('shout_0', 22050), a);
  const b = synthesize('shout_1', 22050);
  assert.ok(a.length !== b.length || a.some((x, i) => x !== b[i]));
});

test('every recipe makes a short, audible sound that never clips', () => {
  for (const name of ['Shot', 'reloading_0', 'button_click_0', 'menu_theme', 'battlefield_0', 'headshot', 'healing_0', 'explosion', 'footstep', 'KnifeSwing', 'zzz']) {
    const s = synthesize(name, 44100);
    assert.ok(s.length > 0 && s.length <= 44100 * 6, `${name}: ${s.length} samples`);
    let peak = 0;
    for (const x of s) {
      assert.ok(Number.isFinite(x), `${name}: a sample is not a number`);
      peak = Math.max(peak, Math.abs(x));
    }
    assert.ok(peak > 0.05 && peak <= 0.95 + 1e-6, `${name}: peak ${peak}`);
  }
});
