#!/usr/bin/env bash
# Shows whether a change to the program changed what it prints: the PDFs a
# build wrote before the change against those the build after it wrote.
#
#   compare-pdfs.sh make <build folder> <out folder> [pages ...]
#       Writes script-<pages>.pdf into <out folder> for each length (default
#       200 1000 6000) with the build's Save As PDF (the cold benchmark's
#       child, bench/QPColdScriptFileBench.cpp, in a private home so that no
#       writer's settings are read). 200 is bench/data/script-200.qmx; the
#       others are made by the build's qp_bench_script_maker into
#       <out folder>/../scripts (or $QM_BENCH_SCRIPT_DIR) once and taken
#       from there after, so that both builds open the same files.
#   compare-pdfs.sh <before> <after> [dpi]
#       Compares two PDFs, or every PDF of folder <before> with the one of
#       the same name in <after>, in four ways:
#         check  qpdf --check passes for both;
#         bytes  qpdf --qdf of both are the same but for the creation and
#                modification dates, the title and the file ID;
#         text   pdftotext -layout and pdftotext -bbox (every word's box)
#                give the same;
#         pages  pdftoppm at <dpi> (default 60) draws every page to the same
#                pixels (with ImageMagick's compare, the count of differing
#                pixels of each page that differs is shown).
#       Exits 0 when check, text and pages hold for every pair; a difference
#       in bytes alone (a content stream written otherwise that prints the
#       same) is reported but allowed. Exits 1 otherwise.
#
# Needs qpdf and poppler-utils (scripts/install-deps.sh installs both).
set -euo pipefail

die() { echo "compare-pdfs: $*" >&2; exit 2; }

make_pdfs() {
    local build=$1 out=$2; shift 2
    local pages=("$@")
    [ ${#pages[@]} -gt 0 ] || pages=(200 1000 6000)
    local child="$build/bench/qp_cold_file_bench" maker="$build/bench/qp_bench_script_maker"
    [ -x "$child" ] || die "$child is missing (configure with -DQM_BUILD_BENCH=ON and build it)"
    local source_dir
    source_dir=$(cd "$(dirname "$0")/.." && pwd)
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    local scripts=${QM_BENCH_SCRIPT_DIR:-$out/../scripts}
    mkdir -p "$scripts"
    home=$(mktemp -d -t qm-compare-pdfs-XXXXXX)
    trap 'rm -rf "$home"' EXIT
    mkdir -p "$home/home/config" "$home/runtime"
    chmod 700 "$home/runtime"
    for n in "${pages[@]}"; do
        local script="$scripts/script-$n.qmx"
        [ "$n" = 200 ] && script="$source_dir/bench/data/script-200.qmx"
        if [ ! -s "$script" ]; then
            [ -x "$maker" ] || die "$maker is missing"
            env HOME="$home/home" XDG_CONFIG_HOME="$home/home/config" XDG_RUNTIME_DIR="$home/runtime" \
                QT_QPA_PLATFORM=offscreen "$maker" "$n" "$script" 2>"$home/maker-errors.txt" ||
                { cat "$home/maker-errors.txt" >&2; die "the $n-page script could not be made"; }
        fi
        # The same file name in every folder: it is the PDF's title.
        local pdf="$home/script-$n.pdf"
        env HOME="$home/home" XDG_CONFIG_HOME="$home/home/config" XDG_RUNTIME_DIR="$home/runtime" \
            QT_QPA_PLATFORM=offscreen "$child" --pdf "$home/results.txt" "$script" "$pdf" 2>"$home/errors.txt" ||
            { cat "$home/errors.txt" >&2; die "Save As PDF of $script failed"; }
        mv "$pdf" "$out/script-$n.pdf"
        echo "$out/script-$n.pdf ($(grep '^pages ' "$home/results.txt" | cut -d' ' -f2) pages)"
    done
}

# The qdf form without what changes from one run to the next.
stable_qdf() {
    qpdf --qdf --object-streams=disable "$1" - |
        LC_ALL=C sed -E '/^ *\/(CreationDate|ModDate|Title) /d; /^ *\/ID \[/d' |
        # The cross-reference offsets move with the title's length.
        LC_ALL=C sed -E '/^[0-9]{10} [0-9]{5} [fn] *$/d; /^startxref$/,/^%%EOF/d'
}

# Every word's box, without the title and the dates.
stable_bbox() {
    pdftotext -bbox "$1" - | LC_ALL=C sed -E '/<title>/d; /<meta name="(CreationDate|ModDate)"/d'
}

failed=0
compare_pair() {
    local before=$1 after=$2 dpi=$3 name
    name=$(basename "$before")
    local work
    work=$(mktemp -d -t qm-compare-pdfs-XXXXXX)
    local verdict=()
    local ok=1

    if qpdf --check "$before" >/dev/null 2>&1 && qpdf --check "$after" >/dev/null 2>&1; then
        verdict+=("check: passes")
    else
        verdict+=("check: FAILS")
        ok=0
    fi

    stable_qdf "$before" >"$work/before.qdf"
    stable_qdf "$after" >"$work/after.qdf"
    if cmp -s "$work/before.qdf" "$work/after.qdf"; then
        verdict+=("bytes: the same")
    else
        verdict+=("bytes: differ in $(diff -a "$work/before.qdf" "$work/after.qdf" | grep -c '^[<>]' || true) lines")
    fi

    pdftotext -layout "$before" "$work/before.txt"
    pdftotext -layout "$after" "$work/after.txt"
    stable_bbox "$before" >"$work/before.html"
    stable_bbox "$after" >"$work/after.html"
    if ! cmp -s "$work/before.txt" "$work/after.txt"; then
        verdict+=("text: DIFFERS ($(diff "$work/before.txt" "$work/after.txt" | grep -c '^[<>]' || true) lines)")
        ok=0
    elif ! cmp -s "$work/before.html" "$work/after.html"; then
        verdict+=("text: same, word boxes DIFFER")
        ok=0
    else
        verdict+=("text: the same, word boxes too")
    fi

    mkdir "$work/b" "$work/a"
    pdftoppm -r "$dpi" -png "$before" "$work/b/page"
    pdftoppm -r "$dpi" -png "$after" "$work/a/page"
    local pages_b pages_a
    pages_b=$(ls "$work/b" | wc -l)
    pages_a=$(ls "$work/a" | wc -l)
    if [ "$pages_b" != "$pages_a" ]; then
        verdict+=("pages: $pages_b against $pages_a")
        ok=0
    else
        local differing=()
        for page in "$work"/b/*.png; do
            local other="$work/a/$(basename "$page")"
            cmp -s "$page" "$other" && continue
            local pixels=""
            if command -v compare >/dev/null && compare -version 2>/dev/null | grep -q ImageMagick; then
                pixels=$(compare -metric AE "$page" "$other" null: 2>&1 || true)
                # The same pixels in another PNG encoding.
                [ "$pixels" = 0 ] && continue
                pixels=" ($pixels pixels)"
            fi
            differing+=("$(basename "$page" .png | sed 's/^page-0*//')$pixels")
        done
        if [ ${#differing[@]} -eq 0 ]; then
            verdict+=("pages: all $pages_b the same at $dpi dpi")
        else
            verdict+=("pages: ${#differing[@]} of $pages_b DIFFER at $dpi dpi: ${differing[*]:0:20}")
            ok=0
        fi
    fi

    printf '%s: %s\n' "$name" "$(IFS=';'; echo "${verdict[*]}" | sed 's/;/; /g')"
    if [ $ok = 0 ]; then
        failed=1
        if [ -n "${QM_COMPARE_KEEP:-}" ]; then
            mkdir -p "$QM_COMPARE_KEEP/$name"
            cp -r "$work"/. "$QM_COMPARE_KEEP/$name/"
            echo "  kept in $QM_COMPARE_KEEP/$name"
        fi
    fi
    rm -rf "$work"
}

main() {
    [ $# -ge 1 ] || die "usage: $0 make <build> <out> [pages ...] | $0 <before> <after> [dpi]"
    if [ "$1" = make ]; then
        [ $# -ge 3 ] || die "usage: $0 make <build folder> <out folder> [pages ...]"
        shift
        make_pdfs "$@"
        return
    fi
    [ $# -ge 2 ] || die "usage: $0 <before> <after> [dpi]"
    for tool in qpdf pdftotext pdftoppm; do command -v $tool >/dev/null || die "$tool is missing"; done
    local before=$1 after=$2 dpi=${3:-60}
    if [ -d "$before" ]; then
        [ -d "$after" ] || die "$after is not a folder"
        local any=0
        for pdf in "$before"/*.pdf; do
            [ -e "$pdf" ] || continue
            any=1
            if [ -e "$after/$(basename "$pdf")" ]; then
                compare_pair "$pdf" "$after/$(basename "$pdf")" "$dpi"
            else
                echo "$(basename "$pdf"): missing in $after"
                failed=1
            fi
        done
        [ $any = 1 ] || die "no PDF in $before"
    else
        compare_pair "$before" "$after" "$dpi"
    fi
    if [ $failed = 0 ]; then echo "compare-pdfs: the same prints"; else echo "compare-pdfs: the prints DIFFER"; fi
    return $failed
}

main "$@"
