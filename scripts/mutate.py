#!/usr/bin/env python3
"""Finds and plants the simple mutations scripts/mutate.sh tries, one C++ source at a time.

  mutate.py list [--max N] [--seed S] FILE...   one mutant a line: file, line, column, old text, new text
  mutate.py apply FILE LINE COLUMN OLD NEW      rewrites FILE with that one mutant

Mutations: a comparison, logical or arithmetic operator swapped, a negation dropped, a number moved by one
either way, true and false swapped, an early return removed. Comments, string literals, preprocessor
lines and reflection tables are left alone. Binary operators count only with a space on both sides (the
code's format), so template brackets, pointers and unary minus are never taken for them.
"""
import argparse
import random
import re
import sys

SWAPS = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
    "&&": "||", "||": "&&", "+": "-", "-": "+", "*": "/", "/": "*",
    "+=": "-=", "-=": "+=", "*=": "/=", "/=": "*=",
}
BINARY = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||\+=|-=|\*=|/=|<|>|\+|-|\*|/)(?= )")
INCREMENT = re.compile(r"\+\+|--")
NEGATION = re.compile(r"(?<![!=<>])!(?!=)")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d+|\d+)(?:[eE][-+]?\d+)?([fF]|[uU]|[uU]?[lL]{1,2})?(?![\w.])")
BOOLEAN = re.compile(r"\b(true|false)\b")
EARLY_RETURN = re.compile(r"\b(co_)?return;")
SKIPPED_LINES = re.compile(r"^\s*#|KNOCKABOUT_REFLECT|\bt\.(field|method|property)\(|static_assert")


def masked_lines(text):
    """The file's lines with comments and string and character literals blanked out, columns kept."""
    out, in_block = [], False
    for line in text.split("\n"):
        chars, i, quote = list(line), 0, None
        while i < len(line):
            c, pair = line[i], line[i:i + 2]
            if in_block:
                if pair == "*/":
                    chars[i] = chars[i + 1] = " "
                    in_block, i = False, i + 2
                    continue
                chars[i] = " "
            elif quote:
                if c == "\\":
                    chars[i:i + 2] = "  "[: len(line) - i]
                    i += 2
                    continue
                if c == quote:
                    quote = None
                else:
                    chars[i] = " "
            elif pair == "//":
                chars[i:] = " " * (len(line) - i)
                break
            elif pair == "/*":
                chars[i] = chars[i + 1] = " "
                in_block, i = True, i + 2
                continue
            elif c in "\"'":
                # A digit separator (1'000) is not a quote; the code has none, so any quote opens a literal.
                quote = c
            i += 1
        out.append("".join(chars))
    return out


def moved_number(token, suffix, delta):
    value = token[: len(token) - len(suffix)] if suffix else token
    if "." in value or "e" in value.lower():
        digits = len(value.split(".")[1].split("e")[0].split("E")[0]) if "." in value else 1
        moved = f"{float(value) + delta:.{max(digits, 1)}f}"
    else:
        moved = str(int(value) + delta)
    moved += suffix or ""
    return f"({moved})" if moved.startswith("-") else moved


def mutants_of(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = []
    for number, masked in enumerate(masked_lines(text), start=1):
        if SKIPPED_LINES.search(masked) or not masked.strip():
            continue
        for m in BINARY.finditer(masked):
            found.append((number, m.start(), m.group(), SWAPS[m.group()]))
        for m in INCREMENT.finditer(masked):
            found.append((number, m.start(), m.group(), "--" if m.group() == "++" else "++"))
        for m in NEGATION.finditer(masked):
            found.append((number, m.start(), "!", ""))
        for m in NUMBER.finditer(masked):
            for delta in (1, -1):
                found.append((number, m.start(), m.group(), moved_number(m.group(), m.group(2), delta)))
        for m in BOOLEAN.finditer(masked):
            found.append((number, m.start(), m.group(), "false" if m.group() == "true" else "true"))
        for m in EARLY_RETURN.finditer(masked):
            found.append((number, m.start(), m.group(), ";"))
    return sorted(found)


def list_mutants(args):
    for path in args.files:
        mutants = mutants_of(path)
        if args.max is not None and len(mutants) > args.max:
            mutants = sorted(random.Random(f"{args.seed}:{path}").sample(mutants, args.max))
        for line, column, old, new in mutants:
            print(f"{path}\t{line}\t{column}\t{old}\t{new}")


def apply_mutant(path, line_number, column, old, new):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    line = lines[line_number - 1]
    if line[column: column + len(old)] != old:
        sys.exit(f"mutate.py: {path}:{line_number}:{column}: '{old}' is not there")
    lines[line_number - 1] = line[:column] + new + line[column + len(old):]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    # The operands of apply are taken as they are: an operator such as "--" or "-=" is no option.
    if len(sys.argv) == 7 and sys.argv[1] == "apply":
        path, line, column, old, new = sys.argv[2:]
        apply_mutant(path, int(line), int(column), old, new)
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    listing = commands.add_parser("list")
    listing.add_argument("--max", type=int, help="at most N mutants per file, a random sample")
    listing.add_argument("--seed", default="1", help="seed of the sample")
    listing.add_argument("files", nargs="+")
    listing.set_defaults(run=list_mutants)
    commands.add_parser("apply", usage="mutate.py apply FILE LINE COLUMN OLD NEW")
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
