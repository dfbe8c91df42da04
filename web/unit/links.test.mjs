import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openLinks, safeLink } from '../src/links.js';

test('only https addresses with a host and no credentials are opened', () => {
  const cases = [
    ['https://store.example/apps/details?id=com.studio.fps', 'https://store.example/apps/details?id=com.studio.fps'],
    ['HTTPS://Studio.Example/privacy', 'https://studio.example/privacy'],
    ['http://studio.example/privacy', null],
    ['javascript:alert(1)', null],
    ['JaVaScRiPt:alert(1)', null],
    ['data:text/html,<script>alert(1)</script>', null],
    ['file:///etc/passwd', null],
    ['//studio.example/privacy', null],
    ['/privacy', null],
    ['https://user:pw@studio.example/', null],
    ['https://', null],
    ['', null],
    [42, null],
    [null, null],
    ['https://studio.example/' + 'a'.repeat(3000), null],
  ];
  for (const [address, want] of cases) assert.equal(safeLink(address), want, String(address).slice(0, 60));
});

test('a list of links opens each safe one in turn, skipping the rest', () => {
  const opened = [];
  const n = openLinks(['https://a.example/', 'javascript:void 0', 'https://b.example/x'], (href) => opened.push(href));
  assert.equal(n, 2);
  assert.deepEqual(opened, ['https://a.example/', 'https://b.example/x']);
  assert.equal(openLinks('https://a.example/', () => assert.fail('a string is no list')), 0);
});
