// The playing subset and the update story (everywhere.mjs) on WebKitGTK's MiniBrowser, through WebKitWebDriver.
import { playEverywhere } from './everywhere.mjs';

playEverywhere('webkit');
