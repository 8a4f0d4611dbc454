#!/usr/bin/env python3
"""Fails when a notification name is heard but never posted, or posted but
never heard.

    check-notification-names.py <root>

The names are the constants of constants/QMNotificationNames.h. Every use of
one in the program's sources (the tests, benchmarks and fuzzers aside) is
either a post, when the statement that holds it calls a Post... operation
(the notification centre's or a helper named so), or else a listen (an
observer's list of names, a comparison in its Notify). A name with posts but
no listens, or listens but no posts, is reported, unless it is one of the
few listed below with the reason it stands alone. A string literal that
spells a name outside the header is reported too: posters and listeners
spell the names through the constants only.
"""
import os
import re
import sys

HEADER = os.path.join("constants", "QMNotificationNames.h")
# Build folders (build, build-bench, build-sanitize, ...) are skipped by their prefix.
SKIP_TOP = {"tests", "bench", "fuzz", "docs", "data", "scripts"}

# Names that stand alone on purpose, and why.
ALONE = {
    # The undo manager announces every change of what Undo and Redo can do;
    # the menus and tool bars ask the handlers when they are shown instead
    # of listening, so nobody in the program hears it.
    "kUndoRedoChanged": "posted",
    # Announced for whoever wants to follow the reading aloud; the player's
    # own controls ask it for its state.
    "kFinishedSpeaking": "posted",
    # The script hears the edits of its text directly (they mark its scene
    # list stale); the automatic CONT'D edits are such edits.
    "kCharacterContinuedChanged": "posted",
    # The navigator's rebuild would take a pane's selection news by this name;
    # the text announces every caret move as "Selection Changed", which the
    # rebuild takes the same way, so no pane posts this one.
    "kSelectionDidChange": "heard",
    # Listened for by the find and go-to tabs and the navigator tables; a
    # pane switched to another kind of view is made anew and announces
    # itself as "Pane Activated", which they hear as well, so nothing posts
    # this one.
    "kSwitchPanelType": "heard",
}

# Names posted through a table rather than by a call that spells them: the
# navigator's rebuild posts the buffered name of the rule a change matched.
POSTED_BY = {
    "kBufferedScriptChanged": "views/navigator/QMRebuildNavigator.cpp",
    "kBufferedTextChanged": "views/navigator/QMRebuildNavigator.cpp",
    "kBufferedSelectionChange": "views/navigator/QMRebuildNavigator.cpp",
    "kBufferedSelectedSceneChanged": "views/navigator/QMRebuildNavigator.cpp",
    "kBufferedRefreshNavigator": "views/navigator/QMRebuildNavigator.cpp",
}

DEFINITION = re.compile(r'inline\s+constexpr\s+std::string_view\s+(k\w+)\s*=\s*"([^"]*)"\s*;')
# A statement posts when it calls a Post... or Enqueue... operation or builds
# the message that a later statement posts.
POST = re.compile(r"\b(?:Post\w*|Enqueue\w*)\s*\(|\bQMGenericMessage\b")
ALIAS = re.compile(r"\bnamespace\s+(\w+)\s*=\s*QMNotificationNames\s*;")
LITERAL_OR_COMMENT = re.compile(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', re.S)


def without_comments(text):
    """The text with its comments blanked out, lines kept where they were."""
    def blank(m):
        token = m.group(0)
        return token if token.startswith('"') else re.sub(r"[^\n]", " ", token)
    return LITERAL_OR_COMMENT.sub(blank, text)


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith((".", "build")) or top in SKIP_TOP or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def statement_before(text, index):
    """The text of the statement that holds index, from its start to index."""
    start = max(text.rfind(";", 0, index), text.rfind("{", 0, index), text.rfind("}", 0, index))
    return text[start + 1:index]


def main():
    if len(sys.argv) != 2:
        print("usage: check-notification-names.py <root>", file=sys.stderr)
        return 2
    root = sys.argv[1]
    header = os.path.join(root, HEADER)
    try:
        with open(header, encoding="utf-8") as f:
            names = dict(DEFINITION.findall(f.read()))
    except OSError as error:
        print(f"{header}: {error.strerror}", file=sys.stderr)
        return 2
    if not names:
        print(f"{header}: no notification names found", file=sys.stderr)
        return 2

    posts = {k: [] for k in names}
    listens = {k: [] for k in names}
    literals = []
    by_text = {text: k for k, text in names.items()}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    failed = False
    for path in sources(root):
        rel = os.path.relpath(path, root)
        if rel == HEADER:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = without_comments(f.read())
        spellings = ["QMNotificationNames"] + ALIAS.findall(text)
        use = re.compile(r"\b(?:" + "|".join(spellings) + r")::(k\w+)\b")
        for m in use.finditer(text):
            constant = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            if constant not in names:
                print(f"{rel}:{line}: QMNotificationNames::{constant} is not a notification name")
                failed = True
                continue
            where = f"{rel}:{line}"
            posting = POST.search(statement_before(text, m.start())) or POSTED_BY.get(constant) == rel
            (posts if posting else listens)[constant].append(where)
        for m in literal.finditer(text):
            if m.group(1) in by_text:
                line = text.count("\n", 0, m.start()) + 1
                literals.append(f'{rel}:{line}: "{m.group(1)}" is spelled outside {HEADER}; '
                                f"use QMNotificationNames::{by_text[m.group(1)]}")

    for line in literals:
        print(line)
        failed = True
    for constant, text in names.items():
        posted, heard = posts[constant], listens[constant]
        alone = ALONE.get(constant)
        if alone == "posted" and posted and not heard:
            continue
        if alone == "heard" and heard and not posted:
            continue
        if alone:
            print(f'QMNotificationNames::{constant} ("{text}") is listed as {alone} alone, but is '
                  f"posted in {len(posted)} and heard in {len(heard)} places: take it off the list")
            failed = True
        elif not posted and not heard:
            print(f'QMNotificationNames::{constant} ("{text}") is neither posted nor heard')
            failed = True
        elif not posted:
            print(f'QMNotificationNames::{constant} ("{text}") is heard but never posted: {", ".join(heard)}')
            failed = True
        elif not heard:
            print(f'QMNotificationNames::{constant} ("{text}") is posted but never heard: {", ".join(posted)}')
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
