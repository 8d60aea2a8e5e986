// The playing subset and the update story (everywhere.mjs) on Debian's chromium.
import { playEverywhere } from './everywhere.mjs';

playEverywhere('chromium');
