#!/bin/sh
# Makes an installer from the kv-sfxstub program, a configuration document and a
# folder: the configuration goes into the stub's resource section, the folder is
# packed into a 7z archive appended after the stub's image.
#
#   make-installer.sh --stub STUB --output INSTALLER
#                     [--config CONFIG.xml | --resource TYPE:NAME:LANG=FILE ...]
#                     (--content FOLDER | --archive ARCHIVE.7z)
#
#   --config     the configuration document (resource RCDATA 222, language 1033)
#   --resource   any resource (repeatable); without --config and --resource the
#                stub carries no resources and runs its default configuration
#   --content    the folder whose contents the installer unpacks
#   --archive    a ready 7z archive to append instead
#
# Needs objcopy (binutils) and, for --content, 7zz (Debian's 7zip). The resource
# table is written by kv-sfxres, found through $KV_SFXRES, beside the stub, beside
# this script or on the PATH. The installer appears only when every step succeeded.
set -eu

die() {
    echo "make-installer.sh: $*" >&2
    exit 1
}

stub="" output="" content="" archive="" resources=""
while [ $# -gt 0 ]; do
    case "$1" in
    --stub) stub="$2"; shift 2 ;;
    --output) output="$2"; shift 2 ;;
    --config) resources="$resources
10:222:1033=$2"; shift 2 ;;
    --resource) resources="$resources
$2"; shift 2 ;;
    --content) content="$2"; shift 2 ;;
    --archive) archive="$2"; shift 2 ;;
    *) die "unknown argument $1" ;;
    esac
done

[ -n "$stub" ] || die "--stub is missing"
[ -n "$output" ] || die "--output is missing"
[ -f "$stub" ] || die "no stub at $stub"
if [ -n "$content" ] && [ -n "$archive" ]; then die "give --content or --archive, not both"; fi
[ -n "$content" ] || [ -n "$archive" ] || die "--content or --archive is missing"

here=$(cd "$(dirname "$0")" && pwd)
stubdir=$(cd "$(dirname "$stub")" && pwd)
# The build puts kv-sfxres beside the stub and beside its copy of this script.
sfxres="${KV_SFXRES:-}"
if [ -z "$sfxres" ]; then
    if [ -x "$stubdir/kv-sfxres" ]; then sfxres="$stubdir/kv-sfxres"
    elif [ -x "$here/kv-sfxres" ]; then sfxres="$here/kv-sfxres"
    elif command -v kv-sfxres >/dev/null 2>&1; then sfxres=kv-sfxres
    else die "kv-sfxres not found beside $stub, beside this script or on the PATH (or set KV_SFXRES)"
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The resource section: rebuilt from the given resources, or removed.
if [ -n "$resources" ]; then
    specs=$(printf '%s\n' "$resources" | sed '/^$/d')
    # One resource per line; file names may hold blanks, so hand them over line by line.
    set --
    while IFS= read -r spec; do set -- "$@" "$spec"; done <<SPECS
$specs
SPECS
    "$sfxres" "$work/resources.bin" "$@" || die "cannot write the resource table"
    objcopy --remove-section=.kvrsrc --add-section .kvrsrc="$work/resources.bin" \
        --set-section-flags .kvrsrc=readonly,data "$stub" "$work/stub" || die "objcopy failed"
else
    objcopy --remove-section=.kvrsrc "$stub" "$work/stub" || die "objcopy failed"
fi

if [ -n "$content" ]; then
    [ -d "$content" ] || die "no folder at $content"
    (cd "$content" && 7zz a -t7z -bd -bso0 -bsp0 "$work/payload.7z" .) || die "7zz failed"
    [ -f "$work/payload.7z" ] || die "7zz wrote no archive (empty folder?)"
    archive="$work/payload.7z"
fi
[ -f "$archive" ] || die "no archive at $archive"
[ -s "$archive" ] || die "the archive $archive is empty"

# Written beside the output and renamed, so no half-written installer is ever left.
partial="$output.partial.$$"
trap 'rm -rf "$work" "$partial"' EXIT INT TERM
cat "$work/stub" "$archive" > "$partial" || die "cannot write $partial"
chmod 755 "$partial"
mv -f "$partial" "$output" || die "cannot write $output"
