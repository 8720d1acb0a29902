// Debian's chromium (CHROMIUM) driven by playwright-core from the test's packages
// (NODE_MODULES), headless. launch() gives it a fresh profile folder of its own and no sandbox,
// which a root user cannot have; the flags keep it off the network and quiet.
'use strict';

const path = require('node:path');

const { chromium } = require(path.join(process.env.NODE_MODULES, 'playwright-core'));

function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

module.exports = { launchChromium };
