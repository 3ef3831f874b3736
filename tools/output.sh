# Sourced (sh) by the tools that make files of res/, after they set `root`:
# a work folder removed at exit, and where to write, from the tool's one
# argument: res/ (none), the folder given, or with --check a scratch folder
# whose files the tool then compares with res/ (check=yes).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

check=no
case "${1:-}" in
    --check) check=yes; out="$work/out" ;;
    "") out="$root/res" ;;
    *) out=$1 ;;
esac
mkdir -p "$out"
