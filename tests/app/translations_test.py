#!/usr/bin/env python3
"""The translations cover what the windows show: every text that lupdate finds in the code's
tr() calls has its Russian translation in terrain-demo_ru.ts, and every caption of a window
definition that is written in Cyrillic has its English one in terrain-demo_en.ts, under the
window's name. A Russian entry of a class whose texts lupdate reads that stands for none of them
any more is refused as well.
Usage: translations_test.py <lupdate> <source root> <translations folder> <forms folder>
The source root holds the program's folder app/, which its includes name."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(ts):
    """(context, source) -> translation of a .ts file; unfinished or empty ones give ''."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            done = translation is not None and translation.get("type") is None
            found[(name, message.findtext("source"))] = (translation.text or "") if done else ""
    return found


def captions(definition):
    """The captions of a window definition and of all its controls."""
    form = json.loads(definition.read_text(encoding="utf-8"))
    pending = [form]
    while pending:
        item = pending.pop()
        if item.get("caption"):
            yield form["name"], item["caption"]
        pending.extend(item.get("controls", []))


def main(lupdate, sources, translations, forms):
    failures = []
    with tempfile.TemporaryDirectory() as work:
        code_ts = pathlib.Path(work) / "code.ts"
        subprocess.run([lupdate, "-silent", "-I", sources, str(pathlib.Path(sources) / "app"),
                        "-ts", str(code_ts)], check=True)
        code = messages(code_ts)
    if not code:
        failures.append(f"lupdate found no text to translate in {sources}/app")
    russian = messages(pathlib.Path(translations) / "terrain-demo_ru.ts")
    for key in sorted(code):
        if not russian.get(key):
            failures.append(f"terrain-demo_ru.ts lacks {key}")
    classes = {context for context, _ in code}
    for key in sorted(russian):
        if key[0] in classes and key not in code:
            failures.append(f"terrain-demo_ru.ts has {key}, which the code no longer shows")

    english = messages(pathlib.Path(translations) / "terrain-demo_en.ts")
    cyrillic = re.compile("[\u0400-\u04FF]")
    for definition in sorted(pathlib.Path(forms).glob("*.json")):
        for key in captions(definition):
            if cyrillic.search(key[1]) and not english.get(key):
                failures.append(f"terrain-demo_en.ts lacks {key} of {definition.name}")
    for key, text in english.items():
        if cyrillic.search(text) or not text:
            failures.append(f"terrain-demo_en.ts has no English for {key}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
