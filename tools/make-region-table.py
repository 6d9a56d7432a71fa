#!/usr/bin/env python3
"""Makes src/support/locale-data/regions.bin from the public-domain Natural Earth boundaries, and beside it
subdivision-names.txt, the names of its subdivisions.

usage: make-region-table.py WORLD_MAP_GPKG ISO_3166_2_JSON OUTPUT
       make-region-table.py --names ISO_3166_2_JSON REGIONS_BIN   (the names alone, for a table made before)

On Debian the inputs are /usr/share/qgis/resources/data/world_map.gpkg (package qgis-common) and
/usr/share/iso-codes/json/iso_3166-2.json (package iso-codes). regiontable.cpp describes the output.
"""
import collections
import json
import os
import re
import sqlite3
import struct
import subprocess
import sys
import unicodedata

UNITS_PER_DEGREE = 1000


def read_rings(blob):
    """The rings of a GeoPackage (multi)polygon, as lists of (longitude, latitude) in table units."""
    envelope_size = (0, 32, 48, 48, 64)[blob[3] >> 1 & 7]
    offset = 8 + envelope_size

    def take(layout):
        nonlocal offset
        values = struct.unpack_from("<" + layout, blob, offset)
        offset += struct.calcsize("<" + layout)
        return values

    def geometry():
        little_endian, kind, count = take("BII")
        assert little_endian and kind in (3, 6), "expected a little-endian polygon or multipolygon"
        for _ in range(count):
            if kind == 6:
                yield from geometry()
            else:
                numbers = [round(degrees * UNITS_PER_DEGREE) for degrees in take(f"{2 * take('I')[0]}d")]
                yield list(zip(numbers[::2], numbers[1::2]))

    return list(geometry())


def fold(name):
    """A name without accents, case, punctuation and bracketed remarks."""
    plain = unicodedata.normalize("NFKD", re.sub(r"\[.*?\]|\(.*?\)", "", name or ""))
    return "".join(character for character in plain.casefold() if character.isalnum())


def read_codes(path):
    """Maps a country and a folded name to the ISO 3166-2 codes of that name, the most local first."""
    with open(path, encoding="utf-8") as file:
        entries = json.load(file)["3166-2"]
    codes = collections.defaultdict(list)
    for entry in sorted(entries, key=lambda entry: "parent" not in entry):
        codes[entry["code"][:2], fold(entry["name"])].append(entry)
    return codes


def find_code(codes, country, names):
    """The country alone where no name matches, or where one matches several unrelated subdivisions."""
    for name in names:
        entries = codes.get((country, fold(name)), [])
        if len(entries) == 1 or (len(entries) == 2 and "parent" in entries[0] and "parent" not in entries[1]):
            return entries[0]["code"]
    return country


def varint(value):
    value = value << 1 if value >= 0 else ~value << 1 | 1
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    return bytes(out) + bytes([value])


def encode_region(code, rings):
    xs, ys = zip(*(point for ring in rings for point in ring))
    body = bytearray()
    for ring in rings:
        body += varint(len(ring))
        for (x0, y0), (x1, y1) in zip([(0, 0)] + ring, ring):
            body += varint(x1 - x0) + varint(y1 - y0)
    numbers = (min(xs), min(ys), max(xs), max(ys), len(body))
    return varint(len(code)) + code.encode("ascii") + b"".join(map(varint, numbers)) + body


def read_region_codes(table):
    """The codes in a table that encode_region made."""
    offset, codes = 0, []

    def number():
        nonlocal offset
        value, shift = 0, 0
        while True:
            byte = table[offset]
            offset += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value >> 1 if not value & 1 else ~(value >> 1)

    while offset < len(table):
        length = number()
        codes.append(table[offset:offset + length].decode("ascii"))
        offset += length
        for _ in range(4):
            number()
        size = number()
        offset += size
    return codes


def write_names(iso_codes, codes, output):
    """One "code<TAB>name" line for each subdivision code, sorted by code, in the names that ISO gives."""
    with open(iso_codes, encoding="utf-8") as file:
        names = {entry["code"]: entry["name"] for entry in json.load(file)["3166-2"]}
    lines = sorted({f"{code}\t{names[code]}\n" for code in codes if code in names})
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "iso-codes"], capture_output=True, text=True)
    with open(output, "w", encoding="utf-8", newline="\n") as file:
        # A line without a tab is no entry, so the source can be named.
        file.write(f"# From iso-codes {version.stdout or 'of unknown version'}, by tools/make-region-table.py\n")
        file.writelines(lines)
    print(f"{len(lines)} subdivision names")


def names_path(table_path):
    return os.path.join(os.path.dirname(table_path), "subdivision-names.txt")


def main(world_map, iso_codes, output):
    codes = read_codes(iso_codes)
    database = sqlite3.connect(f"file:{world_map}?immutable=1", uri=True)
    rows = database.execute("SELECT geom, iso_a2, name, woe_name, gn_name FROM states_provinces ORDER BY fid")
    regions = [(find_code(codes, country, names), read_rings(blob)) for blob, country, *names in rows]
    with open(output, "wb") as file:
        size = file.write(b"".join(encode_region(code, rings) for code, rings in regions))
    print(f"{len(regions)} regions, {sum('-' in code for code, _ in regions)} with a subdivision code, {size} bytes")
    write_names(iso_codes, [code for code, _ in regions], names_path(output))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    if sys.argv[1] == "--names":
        with open(sys.argv[3], "rb") as table:
            write_names(sys.argv[2], read_region_codes(table.read()), names_path(sys.argv[3]))
    else:
        main(*sys.argv[1:])
