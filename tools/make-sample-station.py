#!/usr/bin/env python3
"""Draws the invented station that the viewer opens and that tests walk through.

usage: make-sample-station.py > examples/viewer/sample-station.osm

Positions are metres east and north of the main entrance. The hall (level 0) lies south of four tracks, with a gallery
above it (1) and an underpass below (-1). In keyword arguments, "__" stands for the ":" of a tag key.
"""
import math
from xml.sax.saxutils import quoteattr

LATITUDE, LONGITUDE = 51.3, 10.3
METRES_PER_DEGREE = 111195

nodes, ways, relations = {}, [], []


def node(x, y, floor=0, **tags):
    """The id of the node at that place, which is made if it is new."""
    number, known = nodes.setdefault((round(x, 2), round(y, 2), str(floor)), (len(nodes) + 1, {}))
    known.update(tags)
    return number


def point(x, y, level=0, **tags):
    return node(x, y, level, level=level, **tags)


def way(refs, **tags):
    ways.append((refs, tags))
    return len(ways)


def line(places, floor=0, **tags):
    return way([node(x, y, floor) for x, y in places], **tags)


def outline(box, floor=0, through=(), **tags):
    """A rectangle (west, south, east, north) whose sides also pass through the given places."""
    west, south, east, north = box
    places = {(west, south), (east, south), (east, north), (west, north), *through}
    ring = sorted(places, key=lambda p: math.atan2(p[1] - (south + north) / 2, p[0] - (west + east) / 2))
    return line(ring + ring[:1], floor, **tags)


def floor_area(box, level, kind="area", **tags):
    outline(box, level, indoor=kind, level=level, **tags)


def room(box, level, *doors, **tags):
    for x, y in doors:
        point(x, y, level, door="yes")
    outline(box, level, doors, indoor="room", level=level, **tags)


def elevator(west, south, levels):
    side = 2.6
    door = (west, south + side / 2)
    room((west, south, west + side, south + side), levels, door, highway="elevator", area="yes", wheelchair="yes")


def steps(bottom, top, lower, **tags):
    """From a place on one level to a place on the next, with a landing at each end that tells its level."""
    (x0, y0), (x1, y1) = bottom, top
    length = math.dist(bottom, top)
    dx, dy = (x1 - x0) / length, (y1 - y0) / length
    line([(x0 - dx, y0 - dy), bottom], lower, highway="footway", level=lower)
    line([top, (x1 + dx, y1 + dy)], lower + 1, highway="footway", level=lower + 1)
    way([node(*bottom, lower), node(*top, lower + 1)], highway="steps", incline="up", level=f"{lower};{lower + 1}", **tags)


def escalators(x, bottom, top, lower):
    steps((x, bottom), (x, top), lower, conveying="forward", width="1 m")
    steps((x + 2, bottom), (x + 2, top), lower, conveying="backward", width="1 m")


def surroundings():
    outline((-40, -22, 40, 0), highway="pedestrian", area="yes", name="Station Square")
    line([(-120, -28), (-62, -28), (120, -28)], highway="tertiary", name="Maple Street")
    outline((-84, -20, -44, 26), amenity="parking", parking="surface", capacity=60, capacity__disabled=4, fee="yes")
    line([(-62, -28), (-62, 20)], highway="service")
    outline((46, -20, 84, 26), leisure="park", name="Signal Garden")
    for x, y in [(52, -13), (63, -15), (77, -11), (54, 18), (66, 20), (79, 16), (78, 2), (-30, -15), (-18, -15), (18, -15), (30, -15)]:
        node(x, y, natural="tree", diameter_crown=6)
    outline((-120, 73, 120, 100), landuse="meadow")
    outline((-120, -50, 120, -34), landuse="grass")
    node(0, -13, amenity="fountain")
    node(-34, -6, amenity="bicycle_parking", bicycle_parking="stands", capacity=40)
    node(34, -6, amenity="bicycle_rental", name="Station Square", network="Ahornfeld Bikes")
    node(-16, -23, amenity="taxi")
    node(16, -24, highway="bus_stop", name="Station")


def ground_floor():
    entrances = {(0, 0): "main", (0, 32): "yes", (-40, 16): "yes", (40, 16): "yes"}
    for (x, y), kind in entrances.items():
        point(x, y, entrance=kind, door="sliding")
    outline((-40, 0, 40, 32), building="train_station", building__levels=2, addr__street="Station Square",
            addr__housenumber=1, addr__city="Ahornfeld", addr__country="DE")
    outline((-40, 0, 40, 32), through=entrances, barrier="wall", area="no", level=0)
    floor_area((-14, 0, 14, 32), 0)
    floor_area((-40, 13, -14, 19), 0, "corridor")
    floor_area((14, 13, 40, 19), 0, "corridor")

    room((-40, 0, -26, 13), 0, (-33, 13), amenity="cafe", name="Café Signal", cuisine="coffee_shop;cake",
         diet__vegan="yes", takeaway="yes", wheelchair="yes", phone="+49 30 23125 101", website="https://example.org/cafe",
         opening_hours="Mo-Fr 06:00-20:00; Sa,Su,PH 08:00-18:00")
    room((-26, 0, -14, 13), 0, (-14, 6), (-20, 13), shop="bakery", name="Early Bird", payment__cash="yes",
         payment__debit_cards="yes", opening_hours="Mo-Sa 05:00-19:00; Su 07:00-13:00")
    room((-28, 19, -14, 32), 0, (-14, 25), shop="ticket", name="Travel Centre", wheelchair="yes",
         opening_hours="Mo-Fr 07:00-12:30,13:30-19:00; Sa 09:00-14:00; PH off")
    room((-34, 19, -28, 32), 0, (-31, 19), amenity="luggage_locker", fee="yes", opening_hours="24/7")
    room((-40, 19, -34, 32), 0, (-37, 19), ref="0.07", access="private")
    room((14, 0, 24, 13), 0, (14, 6), shop="florist", name="Last Minute Flowers", opening_hours="Mo-Sa 09:00-20:00")
    room((24, 0, 40, 13), 0, (32, 13), shop="supermarket", name="Platform Pantry", wheelchair="yes", opening_hours="06:00-23:00")
    room((14, 19, 24, 32), 0, (19, 19), shop="books", name="Long Read", opening_hours="Mo-Su 07:00-21:00")
    room((24, 19, 33, 32), 0, (28, 19), amenity="pharmacy", name="Maple Pharmacy", opening_hours="Mo-Fr 08:00-19:00; Sa 09:00-14:00")
    room((33, 19, 40, 32), 0, (36, 19), amenity="toilets", female="yes", male="yes", wheelchair="yes", changing_table="yes", fee="yes", charge="1 EUR")

    point(-5, 29, amenity="vending_machine", vending="public_transport_tickets")
    point(-10, 2.5, amenity="atm", operator="Ahornfeld Savings Bank")
    point(0, 22, tourism="information", information="board")


def gallery():
    floor_area((-14, 19, 14, 32), 1)
    for west, east in [(-40, -14), (14, 40)]:
        floor_area((west, 19, east, 23), 1, "corridor")
    line([(-14, 19), (3.5, 19)], 1, barrier="handrail", level=1)
    room((-40, 0, -14, 19), 1, (-20, 19), amenity="restaurant", name="The Dining Car", cuisine="regional",
         diet__vegetarian="yes", wheelchair="yes", opening_hours="Tu-Su 11:30-14:30,17:30-23:00; Mo off")
    room((-28, 23, -14, 32), 1, (-21, 23), ref="1.01", name="Waiting Room", room="waiting")
    room((-40, 23, -28, 32), 1, (-34, 23), ref="1.02", amenity="toilets", unisex="yes", fee="no")
    room((14, 0, 27, 19), 1, (20, 19), ref="1.11", name="Conference Room", room="conference")
    room((27, 0, 40, 19), 1, (33, 19), ref="1.12", name="Dr. Linde", amenity="doctors", opening_hours="Mo-Fr 08:00-13:00; Tu,Th 15:00-18:00")
    room((14, 23, 27, 32), 1, (20, 23), ref="1.13", name="Lost Property", amenity="lost_property_office", opening_hours="Mo-Fr 10:00-16:00")
    room((27, 23, 40, 32), 1, (33, 23), ref="1.14", name="Station Manager", room="office")
    steps((10.5, 9), (10.5, 20), 0, width="2.5 m")
    escalators(5, 9, 20, 0)


def underpass():
    floor_area((-14, 19, 14, 32), -1)
    floor_area((-4, 32, 4, 70), -1, "corridor")
    room((-26, 19, -14, 32), -1, (-14, 25), amenity="fast_food", name="Noodle Express", cuisine="asian", takeaway="yes", opening_hours="10:00-01:00")
    room((14, 19, 26, 32), -1, (14, 23), shop="kiosk", name="Night Owl", opening_hours="24/7")
    steps((-10.5, 20), (-10.5, 9), -1, width="2.5 m")
    escalators(-7, 20, 9, -1)
    elevator(10, 28, "-1;0;1")
    for y in (51, 68):
        floor_area((-9, y - 2, -4, y + 2), -1, "corridor")
        steps((-8, y), (-20, y), -1, width="2.5 m")
        elevator(4, y - 1.3, "-1;0")


def platforms():
    stops, all_signs = {}, []
    for number, track, edge, inward in [(1, 39.7, 38, -1), (2, 44.3, 46, 1), (3, 57.7, 56, -1), (4, 62.3, 64, 1)]:
        stop = (6 * inward, track)
        stops[number] = node(*stop, public_transport="stop_position", railway="stop", train="yes", local_ref=number)
        line([(-120, track), stop, (120, track)], railway="rail", gauge=1435, railway__track_ref=number, level=0)
        signs = [(-60, edge), (-30, edge), (30, edge), (60, edge)]
        all_signs += signs
        for letter, place in zip("ABCD", signs):
            node(*place, railway__platform__section=letter)
        line([(-80, edge), *signs, (80, edge)], railway="platform_edge", ref=number, level=0)
        for x in (-45, 45):
            point(x, edge + 4 * inward, amenity="bench")
    for ref, south, north in [("1", 32, 38), ("2;3", 46, 56), ("4", 64, 71)]:
        signs = [(x, y) for x, y in all_signs if y in (south, north)]
        outline((-80, south, 80, north), through=signs, railway="platform", public_transport="platform", area="yes", train="yes", ref=ref, level=0)
    for ref, numbers in [("RE 7", (1, 2)), ("IC 51", (2, 3)), ("RB 40", (4,))]:
        relations.append(([stops[number] for number in numbers], dict(type="route", route="train", ref=ref)))


def write_element(name, attributes, children, tags):
    children = children + [f"<tag k={quoteattr(key.replace('__', ':'))} v={quoteattr(str(value))}/>" for key, value in tags.items()]
    print(f"  <{name} {attributes}>{''.join(children)}</{name}>" if children else f"  <{name} {attributes}/>")


def write():
    print('<?xml version="1.0" encoding="UTF-8"?>')
    print("<!-- An invented station, made by tools/make-sample-station.py. Its ids are not those of OpenStreetMap. -->")
    print('<osm version="0.6">')
    for (x, y, _), (number, tags) in nodes.items():
        latitude = LATITUDE + y / METRES_PER_DEGREE
        longitude = LONGITUDE + x / METRES_PER_DEGREE / math.cos(math.radians(LATITUDE))
        write_element("node", f'id="{number}" lat="{latitude:.7f}" lon="{longitude:.7f}"', [], tags)
    for number, (refs, tags) in enumerate(ways, 1):
        write_element("way", f'id="{number}"', [f'<nd ref="{ref}"/>' for ref in refs], tags)
    for number, (stops, tags) in enumerate(relations, 1):
        write_element("relation", f'id="{number}"', [f'<member type="node" ref="{ref}" role="stop"/>' for ref in stops], tags)
    print("</osm>")


if __name__ == "__main__":
    for draw in (surroundings, ground_floor, gallery, underpass, platforms):
        draw()
    write()
