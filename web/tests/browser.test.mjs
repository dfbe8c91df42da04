// The game in Debian's Chromium, through the real server, page and bundle, on a
// phone's viewport with touch.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  centre, Fingers, frames, hiddenCaptions, launchBrowser, nativeSim, openGame, paths, PHONE, shot, spilledTexts,
  startServer, state, tap, until, waitReady, walk, widget,
} from './harness.mjs';

const CLOSE_OBJECTIVE = 'Canvas/MissionDialogue/CloseButton';
const ENEMY_COUNT = 'Canvas/HUD/CountPanel/ObjCount';
const HOSTILE_NAME = '<img src=x onerror=alert(1)>';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// The turn from yaw a to yaw b in degrees, the short way round.
function turn(a, b) {
  return ((((b - a) % 360) + 540) % 360) - 180;
}

function flat(a, b) {
  return { x: b.x - a.x, z: b.z - a.z };
}

async function missionUnderWay(page) {
  await until(page, () => window.fpsPage.state().scene?.startsWith('Map'), null, 30000);
  await tap(page, CLOSE_OBJECTIVE, 30000);
  await page.locator('#touch').waitFor({ state: 'visible', timeout: 20000 });
}

// The cases are independent (a browser context each) and mostly wait on the game's
// real time, so three play at once; the addresses' cases run one after another.
describe('the browser game', { concurrency: 3 }, () => {
  describe('a phone plays the campaign', () => {
    test('by touch from the home tab to the end panel, and the coins outlive a reload', async (t) => {
      const context = await browser.newContext(PHONE);
      t.after(() => context.close());
      const [native] = nativeSim({ mode: 'LevelBased', map: 0, level: 1, seed: 1 });
      const { page, seen } = await openGame(context, server.url, '?seed=1&autopilot=1');
      const before = await state(page);
      assert.equal(before.scene, 'MainMenu');
      // A storage that takes every write says nothing.
      assert.equal((await page.locator('#notice').textContent())?.trim() ?? '', '');
      await shot(page, 'menu');
      assert.deepEqual(await spilledTexts(page), [], 'texts of the menu run out of their boxes');

      await walk(page, native.menuPath);
      await missionUnderWay(page);

      // A drag on the look area turns the view its way, and back.
      const fingers = await Fingers.on(page);
      const look = await centre(page.locator('#look'));
      const yaw0 = (await state(page)).camera.yaw;
      await fingers.press(1, look.x - 60, look.y);
      await fingers.drag(page, 1, 120, 0);
      await fingers.lift(1);
      await frames(page, 3);
      const yaw1 = (await state(page)).camera.yaw;
      await fingers.press(1, look.x + 60, look.y);
      await fingers.drag(page, 1, -120, 0);
      await fingers.lift(1);
      await frames(page, 3);
      const yaw2 = (await state(page)).camera.yaw;
      assert.ok(Math.abs(turn(yaw0, yaw1)) > 2, `a drag to the right turned the view by ${turn(yaw0, yaw1)}°`);
      assert.ok(turn(yaw0, yaw1) * turn(yaw1, yaw2) < 0, `the drag back turned ${turn(yaw1, yaw2)}° after ${turn(yaw0, yaw1)}°`);

      // The joystick pushed up walks the player one way, pulled down the other.
      const stick = await centre(page.locator('#stick'));
      const push = async (dy) => {
        const from = (await state(page)).player;
        await fingers.press(2, stick.x, stick.y);
        await fingers.drag(page, 2, 0, dy, 4);
        await page.waitForTimeout(800);
        await fingers.lift(2);
        await frames(page, 3);
        return flat(from, (await state(page)).player);
      };
      const ahead = await push(-50);
      const back = await push(50);
      assert.ok(Math.hypot(ahead.x, ahead.z) > 0.3, `the stick moved the player ${JSON.stringify(ahead)}`);
      assert.ok(ahead.x * back.x + ahead.z * back.z < 0, `forward ${JSON.stringify(ahead)}, back ${JSON.stringify(back)}`);

      // The autopilot aims; the fire button held with it, the enemy counter goes down.
      // (A first mission's enemies come once the player has also fired.)
      await page.locator('#autopilot').tap();
      const fire = await centre(page.locator('#fire'));
      await fingers.press(3, fire.x, fire.y);
      await until(page, () => window.fpsPage.state().enemiesLeft > 0, null, 60000);
      const enemies = (await state(page)).enemiesLeft;
      const counter = (await widget(page, ENEMY_COUNT).textContent()) ?? '';
      await until(page, (n) => window.fpsPage.state().enemiesLeft < n, enemies, 90000);
      await shot(page, 'fight');
      assert.deepEqual(await spilledTexts(page), [], 'texts of the fight run out of their boxes');
      await fingers.lift(3);
      await until(page, (c) => document.querySelector(`#ui [data-path="${c[0]}"]`)?.textContent !== c[1],
        [ENEMY_COUNT, counter], 10000);

      await until(page, () => window.fpsPage.state().missionOver, null, 180000);
      const end = await state(page);
      assert.equal(end.won, true);
      await frames(page, 30);
      await shot(page, 'end');
      assert.deepEqual(await spilledTexts(page), [], 'texts of the end run out of their boxes');
      assert.ok(end.coins > before.coins, `coins ${before.coins} before, ${end.coins} after the win`);

      await page.reload();
      await waitReady(page);
      const again = await state(page);
      assert.equal(again.coins, (await state(page)).coins);
      assert.equal(again.coins, end.coins);
      assert.deepEqual(seen.errors, []);
      assert.deepEqual(seen.dialogs, []);
    });
  });

  describe('the same seed plays the same game as fps sim', () => {
    const cases = [
      { mode: 'LevelBased', map: 0, level: 1, seed: 1 },
      { mode: 'LevelBased', map: 0, level: 1, seed: 2 },
      { mode: 'TDM', map: 0, level: 1, seed: 1 },
    ];
    test('outcome, kills and coins of seeded missions', async (t) => {
      const context = await browser.newContext(PHONE);
      t.after(() => context.close());
      const { page, seen } = await openGame(context, server.url, '?seed=7');
      const rows = [];
      for (const c of cases) {
        const [native] = nativeSim({ ...c, skill: 'normal' });
        const web = await page.evaluate((a) => window.fpsPage.sim(a), { ...c, skill: 'normal' });
        assert.equal(web?.error, undefined, `the page's sim of ${JSON.stringify(c)} failed`);
        rows.push({ args: c, native, web });
      }
      // What came out, for a person to see how close the two maths libraries came.
      fs.mkdirSync(path.dirname(paths.perf), { recursive: true });
      fs.writeFileSync(path.join(path.dirname(paths.perf), 'web-sim.json'), JSON.stringify(rows.map(({ args, native, web }) => ({
        args,
        native: { outcome: native.outcome, kills: native.kills, coinsAfter: native.coinsAfter, gameSeconds: native.gameSeconds },
        web: { outcome: web.outcome, kills: web.kills, coinsAfter: web.coinsAfter, gameSeconds: web.gameSeconds },
      })), null, 2));
      for (const { args, native, web } of rows) {
        const what = JSON.stringify(args);
        assert.equal(web.outcome, native.outcome, what);
        assert.equal(web.kills, native.kills, what);
        assert.equal(web.coinsAfter, native.coinsAfter, what);
        assert.equal(web.coinsBefore, native.coinsBefore, what);
      }
      // The page's own world is the current one again: its menu still answers.
      assert.equal((await state(page)).scene, 'MainMenu');
      await tap(page, 'Canvas/BtnStart');
      assert.deepEqual(seen.errors, []);
    });
  });

  describe('the menu drawn on a phone', () => {
    test('a chosen map, mode and level are marked without hiding their captions, and no text runs out of its box',
      async (t) => {
        const context = await browser.newContext(PHONE);
        t.after(() => context.close());
        const { page, seen } = await openGame(context, server.url, '?seed=3');
        for (const [tab, marked] of [['Canvas/NavBar/MapBtn', 'Canvas/MapPanel/Maps/0/Selector'],
          ['Canvas/NavBar/LevelsBtn', 'Canvas/LevelPanel/LevelScrollView/Levels/1']]) {
          await tap(page, tab);
          await widget(page, marked).first().waitFor({ state: 'visible', timeout: 10000 });
          await frames(page, 3);
          assert.deepEqual(await hiddenCaptions(page), [], `on ${tab}`);
          assert.deepEqual(await spilledTexts(page), [], `on ${tab}`);
        }
        // The levels' list and its bar move together: down with the list's own
        // button, back to the first levels with a drag on the bar past its top.
        const first = widget(page, 'Canvas/LevelPanel/LevelScrollView/Levels/1');
        const thumb = widget(page, 'Canvas/LevelPanel/LevelScrollView/Scrollbar').locator('.thumb');
        const top0 = (await first.boundingBox()).y;
        const thumb0 = (await thumb.boundingBox()).y;
        await tap(page, 'Canvas/LevelPanel/ScrollNext');
        const moved = await first.boundingBox();
        assert.ok(!moved || moved.y < top0 - 10, `level 1 stays at ${moved?.y} after scrolling down from ${top0}`);
        assert.ok((await thumb.boundingBox()).y > thumb0 + 5, 'the bar shows the list scrolled down');
        const bar = await centre(widget(page, 'Canvas/LevelPanel/LevelScrollView/Scrollbar'));
        await page.mouse.move(bar.x, bar.y);
        await page.mouse.down();
        await page.mouse.move(bar.x, bar.box.y - 40, { steps: 4 });
        await page.mouse.up();
        await frames(page, 3);
        assert.ok(Math.abs((await first.boundingBox()).y - top0) < 2, 'a drag past the bar\'s top shows the first levels');
        assert.deepEqual(seen.errors, []);
      });
  });

  describe('bad storage', () => {
    test('one that refuses every write is told on the page, and a mission still starts', async (t) => {
      const context = await browser.newContext(PHONE);
      t.after(() => context.close());
      await context.addInitScript(() => {
        const refuse = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
        Storage.prototype.setItem = refuse;
        for (const m of ['put', 'add']) IDBObjectStore.prototype[m] = refuse;
      });
      const [native] = nativeSim({ mode: 'LevelBased', map: 0, level: 1, seed: 1 });
      const { page, seen } = await openGame(context, server.url, '?seed=1&autopilot=1');
      const notice = page.locator('#notice');
      await notice.waitFor({ state: 'visible', timeout: 10000 });
      assert.match(await notice.textContent(), /refused|sav/i);
      await walk(page, native.menuPath);
      await missionUnderWay(page);
      // The game plays on: enemies come and fall.
      await page.locator('#autopilot').tap();
      await until(page, () => window.fpsPage.state().enemiesLeft > 0, null, 60000);
      const enemies = (await state(page)).enemiesLeft;
      await until(page, (n) => window.fpsPage.state().enemiesLeft < n, enemies, 90000);
      assert.match(await notice.textContent(), /refused|sav/i);
      await shot(page, 'refused-storage');
      assert.deepEqual(seen.errors, []);
    });

    test('a saved game that cannot be read is kept aside, the page says so, and a fresh game starts', async (t) => {
      const context = await browser.newContext(PHONE);
      t.after(() => context.close());
      // Damaged before the first load only.
      await context.addInitScript(() => {
        if (sessionStorage.getItem('damaged')) return;
        sessionStorage.setItem('damaged', '1');
        localStorage.setItem('fps.record', '{"entries": not json');
      });
      const { page, seen } = await openGame(context, server.url, '?seed=1');
      const notice = page.locator('#notice');
      await notice.waitFor({ state: 'visible', timeout: 10000 });
      assert.match(await notice.textContent(), /could not be read.*fps\.record\.unreadable/);
      assert.equal((await state(page)).scene, 'MainMenu');
      assert.equal(await page.evaluate(() => localStorage.getItem('fps.record.unreadable')), '{"entries": not json');
      // The fresh record is written and read back: nothing more to say on the next load.
      await page.reload();
      await waitReady(page);
      await frames(page, 5);
      assert.equal((await notice.textContent())?.trim() ?? '', '');
      assert.deepEqual(seen.errors, []);
    });
  });

  describe('a hostile player name', () => {
    test('is shown as typed in the profile, the lobby and the kill feed, and runs nothing', async (t) => {
      const context = await browser.newContext(PHONE);
      t.after(() => context.close());
      // Every frame the page watches for the name where it must show, and for what
      // would have run had it been taken as markup; on every load of the page.
      await context.addInitScript((name) => {
        const seenAt = (window.__nameSeen = new Set());
        window.__imgs = 0;
        const look = () => {
          for (const el of document.querySelectorAll('#ui [data-path]'))
            if (el.textContent.includes(name)) seenAt.add(el.dataset.path);
          window.__imgs = Math.max(window.__imgs, document.querySelectorAll('img[src="x"], img[onerror]').length);
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      }, HOSTILE_NAME);
      const { page, seen } = await openGame(context, server.url, '?seed=3&autopilot=1');
      const imgs = async () => page.evaluate(() => window.__imgs);

      // A first start opens the profile for a name, under the day's reward.
      if (await widget(page, 'Canvas/DailyRewardPanel/ClaimBtn').first().isVisible())
        await tap(page, 'Canvas/DailyRewardPanel/ClaimBtn');
      const holder = widget(page, 'Canvas/ProfileViewPanel/PlayerNameInput').first();
      if (!(await holder.isVisible())) await tap(page, 'Canvas/MainMenuPanel/ProfileBtn');
      const field = (await holder.evaluate((e) => e.tagName)) === 'INPUT' ? holder : holder.locator('input').first();
      await field.tap();
      await field.fill('');
      await field.pressSequentially(HOSTILE_NAME, { delay: 10 });
      await field.press('Enter');
      await frames(page, 5);
      await until(page, (name) => [...window.__nameSeen].some((p) => p.startsWith('Canvas/ProfileViewPanel/') &&
        !p.includes('PlayerNameInput')), HOSTILE_NAME, 10000);

      assert.equal(await imgs(), 0);

      // The name is kept: after a reload the deathmatch's lobby and kill feed show it.
      await page.reload();
      await waitReady(page);
      const [native] = nativeSim({ mode: 'TDM', map: 0, seed: 1 });
      await walk(page, native.menuPath);
      await until(page, () => [...window.__nameSeen].some((p) => p.startsWith('Canvas/TDMLobby/')), null, 20000);
      await until(page, () => window.fpsPage.state().scene?.startsWith('Map'), null, 30000);
      await page.locator('#autopilot').tap({ timeout: 30000 });
      await until(page, () => [...window.__nameSeen].some((p) => p.startsWith('Canvas/HUD/KillFeed')), null, 120000);
      await shot(page, 'kill-feed');
      // The long name stays in its row of the feed.
      assert.deepEqual(await spilledTexts(page), []);
      const where = await page.evaluate(() => [...window.__nameSeen]);
      assert.equal(await imgs(), 0, `an img came out of the name; seen at ${where}`);
      assert.deepEqual(seen.dialogs, []);
      assert.deepEqual(seen.errors, []);
    });
  });

  // From a first start's profile to the home tab's privacy link, which the game opens at once.
  async function openPrivacyPolicy(page) {
    await tap(page, 'Canvas/NavBar/HomeBtn');
    await tap(page, 'Canvas/MainMenuPanel/PrivacyBtn');
  }

  // The game asks only for the settings' https:// addresses (they are checked when the
  // settings load), so a non-https one is put in its way: the module's list of
  // addresses is rewritten in place, in its own memory, on its way to the page.
  async function rewriteUrls(context, rewrite) {
    await context.addInitScript((rewriteSource) => {
      const rewriteFn = rewriteSource ? new Function('text', rewriteSource) : null;
      window.__urlsAsked = [];
      window.__urlsGiven = [];
      const wrap = (instance) => {
        const ex = instance.exports;
        if (!ex.fps_take_urls || !ex.memory) return instance;
        const out = {};
        for (const k of Object.keys(ex)) out[k] = ex[k];
        out.fps_take_urls = (...args) => {
          const p = ex.fps_take_urls(...args);
          const mem = new Uint8Array(ex.memory.buffer);
          let end = p;
          while (mem[end]) ++end;
          const text = new TextDecoder().decode(mem.subarray(p, end));
          if (text !== '[]') {
            window.__urlsAsked.push(text);
            if (rewriteFn) {
              const bytes = new TextEncoder().encode(rewriteFn(text));
              if (bytes.length > end - p) throw new Error('the rewritten list is longer than the original');
              mem.set(bytes, p);
              mem[p + bytes.length] = 0;
            }
            window.__urlsGiven.push(new TextDecoder().decode(mem.subarray(p, mem.indexOf(0, p))));
          }
          return p;
        };
        return new Proxy(instance, { get: (t, k) => (k === 'exports' ? out : Reflect.get(t, k)) });
      };
      const wrapResult = (r) => (r instanceof WebAssembly.Instance ? wrap(r) : { module: r.module, instance: wrap(r.instance) });
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = async (...a) => wrapResult(await instantiate(...a));
      const streaming = WebAssembly.instantiateStreaming;
      if (streaming) WebAssembly.instantiateStreaming = async (...a) => wrapResult(await streaming(...a));
    }, rewrite);
  }

  describe('addresses the game asks the page to open', () => {
    const cases = [
      { name: 'https, as the settings have them', rewrite: null, opened: true },
      { name: 'plain http', rewrite: "return text.replaceAll('https://', 'http://');", opened: false },
      { name: 'a script address', rewrite: "return JSON.stringify(['javascript:alert(1)']);", opened: false },
      { name: 'no scheme', rewrite: "return text.replaceAll('https://', '//');", opened: false },
    ];
    for (const c of cases) {
      test(`${c.name}: ${c.opened ? 'opened in a tab with no way back' : 'not opened'}`, async (t) => {
        const context = await browser.newContext(PHONE);
        t.after(() => context.close());
        // Nothing leaves the machine: an opened tab gets a blank page of its own.
        await context.route((url) => !url.href.startsWith(server.url), (r) => r.fulfill({ contentType: 'text/html', body: '<p>away</p>' }));
        await rewriteUrls(context, c.rewrite);
        const { page, seen } = await openGame(context, server.url, '?seed=1');
        const popups = [];
        context.on('page', (p) => popups.push(p));
        await openPrivacyPolicy(page);
        await frames(page, 30);
        await page.waitForTimeout(500);
        const [asked, given] = await page.evaluate(() => [window.__urlsAsked, window.__urlsGiven]);
        assert.equal(asked.length, 1, `the game asked for ${JSON.stringify(asked)}`);
        assert.equal(given[0] === asked[0], !c.rewrite, `the page was given ${given[0]} for ${asked[0]}`);
        assert.equal(popups.length, c.opened ? 1 : 0, popups.map((p) => p.url()).join(' '));
        assert.equal(page.url(), server.url + '?seed=1');
        if (c.opened) {
          assert.match(popups[0].url(), /^https:\/\//);
          assert.equal(await popups[0].evaluate(() => window.opener), null);
        }
        assert.deepEqual(seen.dialogs, []);
        assert.deepEqual(seen.errors, []);
      });
    }
  });
});
