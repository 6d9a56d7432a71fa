#!/usr/bin/env node
// Makes src/support/quendal/holidays.txt, the public holidays of every country and subdivision that the npm package
// date-holidays knows, from 2020 to 2045.
//
// usage: NODE_PATH=DIR/node_modules node make-holiday-table.js ISO_3166_2_JSON OUTPUT
//
// Install the package outside the tree first: in DIR, a package.json that asks for "date-holidays" and, as long as
// the newest date-chinese fails on the Chinese calendar, "overrides": {"date-chinese": "2.1.4"}; then npm install.
// The table names the version of date-holidays that made it.
//
// On Debian the ISO 3166-2 list is /usr/share/iso-codes/json/iso_3166-2.json (package iso-codes), the one that
// make-region-table.py reads: it tells which codes of the region table lie in a subdivision with holidays of its
// own. holidays.cpp describes the output.
'use strict';

const fs = require('fs');

const FirstYear = 2020;
const LastYear = 2045;
const DayMs = 24 * 3600 * 1000;
const FirstDay = Date.UTC(FirstYear, 0, 1);

function dayNumber(isoDate) {
    const [year, month, day] = isoDate.split('-').map(Number);
    return Math.round((Date.UTC(year, month - 1, day) - FirstDay) / DayMs);
}

function dateOf(number) {
    return new Date(FirstDay + number * DayMs);
}

/** Easter Sunday of the Gregorian calendar, as a day number. */
function westernEaster(year) {
    const a = year % 19, b = Math.floor(year / 100), c = year % 100;
    const d = Math.floor(b / 4), e = b % 4, f = Math.floor((b + 8) / 25), g = Math.floor((b - f + 1) / 3);
    const h = (19 * a + b - d - g + 15) % 30, i = Math.floor(c / 4), k = c % 4;
    const l = (32 + 2 * e + 2 * i - h - k) % 7, m = Math.floor((a + 11 * h + 22 * l) / 451);
    const month = Math.floor((h + l - 7 * m + 114) / 31), day = ((h + l - 7 * m + 114) % 31) + 1;
    return Math.round((Date.UTC(year, month - 1, day) - FirstDay) / DayMs);
}

/** Easter Sunday of the Julian calendar, given in the Gregorian one (13 days apart from 1900 to 2099). */
function orthodoxEaster(year) {
    const a = year % 4, b = year % 7, c = year % 19;
    const d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
    const month = Math.floor((d + e + 114) / 31), day = ((d + e + 114) % 31) + 1;
    return Math.round((Date.UTC(year, month - 1, day) + 13 * DayMs - FirstDay) / DayMs);
}

/** The days of each public holiday, grouped by the rule that makes it. */
function holidayDays(holidays) {
    const byRule = new Map();
    for (let year = FirstYear; year <= LastYear; ++year) {
        for (const holiday of holidays.getHolidays(year) || []) {
            if (holiday.type !== 'public') {
                continue;
            }
            const first = dayNumber(holiday.date.slice(0, 10));
            const length = Math.max(1, Math.round((holiday.end - holiday.start) / DayMs));
            const days = byRule.get(holiday.rule) || new Set();
            for (let day = first; day < first + length; ++day) {
                days.add(day);
            }
            byRule.set(holiday.rule, days);
        }
    }
    return [...byRule.values()].map(days => [...days].sort((a, b) => a - b));
}

/** A token: "MMDD" every year, "E" or "O" and an offset from Easter, or "D" and the days in base 36, as steps. */
function encode(days) {
    const years = days.map(day => dateOf(day).getUTCFullYear());
    const everyYear = days.length === LastYear - FirstYear + 1 && years.every((year, i) => year === FirstYear + i);
    if (everyYear) {
        const monthDays = new Set(days.map(day => dateOf(day).toISOString().slice(5, 10).replace('-', '')));
        if (monthDays.size === 1) {
            return [...monthDays][0];
        }
        for (const [letter, easter] of [['E', westernEaster], ['O', orthodoxEaster]]) {
            const offsets = new Set(days.map((day, i) => day - easter(years[i])));
            if (offsets.size === 1) {
                return letter + [...offsets][0];
            }
        }
    }
    return 'D' + days.map((day, i) => (i ? day - days[i - 1] : day).toString(36)).join('.');
}

let Holidays;

function tokensOf(holidays) {
    return new Set(holidayDays(holidays).map(encode));
}

function readParents(isoCodesPath) {
    const parents = new Map();
    for (const entry of JSON.parse(fs.readFileSync(isoCodesPath, 'utf8'))['3166-2']) {
        const country = entry.code.slice(0, 2);
        const parent = entry.parent && (entry.parent.includes('-') ? entry.parent : `${country}-${entry.parent}`);
        parents.set(entry.code, parent || null);
    }
    return parents;
}

function main(isoCodesPath, output) {
    Holidays = require('date-holidays');
    const parents = readParents(isoCodesPath);
    const version = require(require.resolve('date-holidays/package.json')).version;
    const lines = [];
    let subdivisionCount = 0;
    const skipped = [];
    const all = new Holidays();
    for (const country of Object.keys(all.getCountries()).sort()) {
        const countryTokens = tokensOf(new Holidays(country));
        lines.push(`${country}\t${[...countryTokens].join(' ')}`);

        // Subdivisions by ISO 3166-2 code, with their tokens; regions within them only where they have such a code.
        const own = new Map();
        for (const state of Object.keys(all.getStates(country) || {})) {
            own.set(`${country}-${state}`, tokensOf(new Holidays(country, state)));
            for (const region of Object.keys(all.getRegions(country, state) || {})) {
                const code = `${country}-${region}`;
                let ancestor = parents.get(code);
                while (ancestor && ancestor !== `${country}-${state}`) {
                    ancestor = parents.get(ancestor);
                }
                if (ancestor) {
                    own.set(code, tokensOf(new Holidays(country, state, region)));
                } else {
                    skipped.push(`${country}-${state}-${region}`);
                }
            }
        }

        // Every other ISO code takes the holidays of its nearest ancestor that has some.
        const members = new Map([...own.keys()].map(code => [code, []]));
        for (const code of parents.keys()) {
            if (!code.startsWith(`${country}-`) || own.has(code)) {
                continue;
            }
            let ancestor = parents.get(code);
            while (ancestor && !own.has(ancestor)) {
                ancestor = parents.get(ancestor);
            }
            if (ancestor) {
                members.get(ancestor).push(code.slice(3));
            }
        }

        for (const [code, tokens] of [...own].sort(([a], [b]) => a.localeCompare(b))) {
            const added = [...tokens].filter(token => !countryTokens.has(token)).map(token => `+${token}`);
            const removed = [...countryTokens].filter(token => !tokens.has(token)).map(token => `-${token}`);
            if (added.length || removed.length) {
                ++subdivisionCount;
                const alsoIn = members.get(code).sort();
                lines.push(`${code}\t${[...added, ...removed].join(' ')}${alsoIn.length ? '\t' + alsoIn.join(' ') : ''}`);
            }
        }
    }

    const header = [
        `# Public holidays from date-holidays ${version}, type "public" only, ${FirstYear} to ${LastYear}.`,
        `# Made by tools/make-holiday-table.js; ${skipped.length} local regions without an ISO 3166-2 code left out.`,
    ];
    const text = header.concat(lines).join('\n') + '\n';
    fs.writeFileSync(output, text);
    const countryCount = lines.length - subdivisionCount;
    console.log(`${countryCount} countries, ${subdivisionCount} subdivisions that differ, ${text.length} bytes`);
}

if (process.argv.length !== 4) {
    console.error(fs.readFileSync(__filename, 'utf8').split('\n').filter(line => line.startsWith('//')).join('\n'));
    process.exit(2);
}
main(process.argv[2], process.argv[3]);
