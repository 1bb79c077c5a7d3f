#!/usr/bin/env python3
"""Rewrites template files so each component names its kind under "$type".

A component's kind used to sit under "type", which made a component field of
that name impossible to set. The loader now reads the kind from "$type" only;
this script moves every template (levels, prefabs, scenes, fixtures) over.
It is idempotent: files already migrated are left untouched.

    tools/migrate/component_kind_key.py assets tests/fixtures
"""
import json
import pathlib
import re
import sys

KIND = "$type"


def count_keys(node, key):
    """Every occurrence of a key anywhere in a parsed document."""
    if isinstance(node, dict):
        return (key in node) + sum(count_keys(v, key) for v in node.values())
    if isinstance(node, list):
        return sum(count_keys(v, key) for v in node)
    return 0


def count_kinds(node):
    """Components of this object and of everything below it that name their kind the old way."""
    if not isinstance(node, dict):
        return 0
    comps = node.get("components")
    n = sum(1 for c in comps if isinstance(c, dict) and "type" in c) if isinstance(comps, list) else 0
    children = node.get("children")
    return n + (sum(count_kinds(c) for c in children) if isinstance(children, list) else 0)


def is_template(doc):
    return isinstance(doc, dict) and ("components" in doc or "children" in doc or "template" in doc)


OLD = re.compile(r'"type"(\s*:)')


def main(roots):
    moved, refused = 0, []
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*.json")):
            text = path.read_text(encoding="utf-8")
            try:
                doc = json.loads(text)
            except json.JSONDecodeError:
                continue  # broken on purpose (loader fixtures): leave as is
            if not is_template(doc):
                continue
            kinds = count_kinds(doc)
            if kinds == 0:
                continue
            # Rewrite the text itself so hand formatting survives; only safe when
            # every "type" key in the file is a component's kind.
            if count_keys(doc, "type") != kinds or len(OLD.findall(text)) != kinds:
                refused.append(str(path))
                continue
            path.write_text(OLD.sub(lambda m: '"' + KIND + '"' + m.group(1), text), encoding="utf-8")
            moved += 1
    print(f"component_kind_key: {moved} files migrated")
    for p in refused:
        print(f"component_kind_key: {p}: a \"type\" key that is not a component kind; migrate it by hand")
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["assets", "tests/fixtures"]))
