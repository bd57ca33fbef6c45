#!/usr/bin/env python3
"""Builds MeteoAlarm warning-area boxes from a GeoJSON of the areas.

The shipped table (assets/seed/meteoalarm_emma_bboxes.json) holds one generous box per feed
country, keyed by the two-letter prefix of its EMMA_ID area codes; the program matches an area by
its own box when the table has one, else by its country's. Given a GeoJSON FeatureCollection whose
features carry the area code in a property (EMMA_ID by default), this adds one box per area:
[south, west, north, east] in degrees, widened by a margin, and keeps the country boxes.

    tools/meteoalarm_area_boxes.py areas.geojson                # rewrites the shipped table
    tools/meteoalarm_area_boxes.py areas.geojson -o out.json --property code --margin 0.1
"""

import argparse
import json
import math
import sys
from pathlib import Path

DEFAULT_TABLE = Path(__file__).resolve().parent.parent / "assets" / "seed" / "meteoalarm_emma_bboxes.json"


def positions(geometry):
    """Every (longitude, latitude) of a Polygon, MultiPolygon or GeometryCollection."""
    if not geometry:
        return
    kind = geometry.get("type")
    if kind == "GeometryCollection":
        for part in geometry.get("geometries", []):
            yield from positions(part)
        return
    depth = {"Point": 0, "MultiPoint": 1, "LineString": 1, "MultiLineString": 2, "Polygon": 2, "MultiPolygon": 3}
    if kind not in depth:
        raise ValueError(f"unsupported geometry type {kind!r}")

    def walk(coordinates, level):
        if level == 0:
            lon, lat = float(coordinates[0]), float(coordinates[1])
            if not (math.isfinite(lon) and math.isfinite(lat)):
                raise ValueError("a coordinate is not a finite number")
            yield lon, lat
        else:
            for item in coordinates:
                yield from walk(item, level - 1)

    yield from walk(geometry.get("coordinates", []), depth[kind])


def area_boxes(collection, prop, margin):
    boxes = {}
    for feature in collection.get("features", []):
        code = (feature.get("properties") or {}).get(prop)
        if not isinstance(code, str) or not code.strip():
            continue
        code = code.strip()
        points = list(positions(feature.get("geometry")))
        if not points:
            continue
        south = min(lat for _, lat in points) - margin
        north = max(lat for _, lat in points) + margin
        west = min(lon for lon, _ in points) - margin
        east = max(lon for lon, _ in points) + margin
        if code in boxes:  # an area drawn in several features: the box of them all
            s, w, n, e = boxes[code]
            south, west, north, east = min(s, south), min(w, west), max(n, north), max(e, east)
        boxes[code] = [round(max(south, -90.0), 4), round(max(west, -180.0), 4),
                       round(min(north, 90.0), 4), round(min(east, 180.0), 4)]
    return boxes


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("geojson", type=Path, help="FeatureCollection of MeteoAlarm warning areas")
    parser.add_argument("-o", "--output", type=Path, default=DEFAULT_TABLE, help="table to write (default: the shipped one)")
    parser.add_argument("--table", type=Path, default=DEFAULT_TABLE, help="table whose country boxes are kept")
    parser.add_argument("--property", default="EMMA_ID", help="feature property holding the area code")
    parser.add_argument("--margin", type=float, default=0.05, help="degrees added on every side")
    args = parser.parse_args(argv)

    collection = json.loads(args.geojson.read_text(encoding="utf-8"))
    areas = area_boxes(collection, args.property, args.margin)
    if not areas:
        sys.exit(f"no feature carries a {args.property!r} property; nothing written")
    table = {}
    if args.table.exists():
        table = {code: box for code, box in json.loads(args.table.read_text(encoding="utf-8")).items() if len(code) == 2}
    table.update(areas)
    lines = [f'  {json.dumps(code)}: [{", ".join(repr(v) for v in box)}]' for code, box in sorted(table.items())]
    args.output.write_text("{\n" + ",\n".join(lines) + "\n}\n", encoding="utf-8")
    print(f"{len(areas)} area boxes and {len(table) - len(areas)} country boxes written to {args.output}")


if __name__ == "__main__":
    main(sys.argv[1:])
