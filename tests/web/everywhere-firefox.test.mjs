// The playing subset and the update story (everywhere.mjs) on Debian's firefox-esr, over WebDriver BiDi.
import { playEverywhere } from './everywhere.mjs';

playEverywhere('firefox');
