#!/bin/sh
# Make the Japanese Gothic face the game carries inside its executable, so
# its texts look the same whatever fonts a system has.
#
#   tools/make-font.sh            write res/RofoPGothic.ttf and res/LICENSE-font.txt
#   tools/make-font.sh DIR        write them into DIR instead
#   tools/make-font.sh --check    regenerate into a temporary directory, compare
#                                 byte for byte with res/, then check the
#                                 committed face (tools/check_font.py check)
#
# The face is IPAPGothic (Debian's fonts-ipafont-gothic, ipagp.ttf) cut down
# to the characters the game shows: those in the string literals of src/ and
# toolkit/, printable ASCII and what can be typed into the edit boxes.  The
# outlines, metrics and hinting are kept as they are; the font is renamed,
# since the IPA Font License forbids a derived font the original's name.
# Installs python3-fonttools, python3-pil and fonts-ipafont-gothic with
# apt-get when they are missing.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
python=/usr/bin/python3
original=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
licence=/usr/share/doc/fonts-ipafont-gothic/copyright
face=RofoPGothic.ttf

bash "$root/scripts/install-packages.sh" python3-fonttools python3-pil fonts-ipafont-gothic

. "$here/output.sh"

"$python" "$here/check_font.py" chars "$root" >"$work/chars.txt"

"$python" - "$original" "$work/chars.txt" "$out/$face" <<'EOF'
import hashlib
import sys
from fontTools import subset
from fontTools.ttLib import TTFont

original, chars_file, out = sys.argv[1:]
text = open(chars_file, encoding='utf-8').read()

# Bounding boxes, maxp and time stamps stay the original's: the metrics
# GDI and FreeType see are unchanged, and the output is the same each run.
font = TTFont(original, recalcBBoxes=False, recalcTimestamp=False)
version = font['name'].getName(5, 3, 1, 0x409).toUnicode()

options = subset.Options()
options.hinting = True               # 12 px is drawn grid-fitted, unsmoothed
options.notdef_outline = True        # a missing character shows as a box
options.glyph_names = False
options.layout_features = ['ccmp']   # horizontal text only: no vertical forms
options.name_IDs = [0, 13, 14]       # copyright and licence; the rest is new
options.name_languages = [0x0409]
options.name_legacy = False
options.recalc_bounds = False
options.recalc_timestamp = False
subsetter = subset.Subsetter(options)
subsetter.populate(text=text)
subsetter.subset(font)

codes = ''.join('%04X' % c for c in sorted(font.getBestCmap()))
digest = hashlib.sha1(codes.encode('ascii')).hexdigest()[:8]
family = 'Rofo PGothic'
names = {
    1: family,
    2: 'Regular',
    3: '%s %s subset %s' % (family, version.replace('Version ', ''), digest),
    4: family,
    5: version,
    6: 'RofoPGothic',
    10: 'Subset of IPAPGothic %s with the characters of the ROFO game, '
        'renamed as the IPA Font License Agreement v1.0 requires. '
        'Made from the original by tools/make-font.sh.' % version.replace('Version ', ''),
}
for nid, value in names.items():
    font['name'].setName(value, nid, 3, 1, 0x409)
font['name'].names.sort()
font.save(out)
EOF

{
    cat <<'EOF'
The face res/RofoPGothic.ttf ("Rofo PGothic") is a subset of IPAPGothic
(ipagp.ttf, version 003.03, from IPAfont00303 as packaged by Debian in
fonts-ipafont-gothic): only the glyphs of the characters this game shows
are kept, with their outlines, metrics and hinting unchanged, and the font
is renamed, as Article 3.1 (4) of the licence below requires of a Derived
Program.  It is licensed under the IPA Font License Agreement v1.0 below.

How it is made: tools/make-font.sh in this source tree (with
tools/check_font.py, which collects the characters) cuts it from ipagp.ttf
with fontTools; no other file is used or made along the way.

To use the original instead (Article 3.1 (2)): get IPAPGothic, ipagp.ttf,
from Debian's fonts-ipafont-gothic or from https://moji.or.jp/ipafont/,
and put it in place of res/RofoPGothic.ttf, asking for the family
"IPAPGothic" where the game asks for "Rofo PGothic".

The copyright notice of the original, kept in the font:
Copyright(c) Information-technology Promotion Agency, Japan (IPA),
2003-2011.  Debian's copyright file for fonts-ipafont-gothic names the
Japanese Character Information Technology Promotion Council (CITPC) as
the present upstream.

EOF
    # The licence text, both languages, from the package's copyright file.
    "$python" - "$licence" <<'EOF'
import sys
lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
# the stand-alone licence paragraph, not the Files: stanza naming it
start = next(i + 1 for i, line in enumerate(lines[:-1])
             if line == 'License: IPA-1' and lines[i + 1].startswith(' '))
body = []
for line in lines[start:]:
    if not line.startswith(' '):
        break
    body.append('' if line == ' .' else line[1:].rstrip())
while body and not body[-1]:
    body.pop()
if not any('IPA Font License Agreement v1.0' in l for l in body):
    sys.exit('no IPA Font License text in ' + sys.argv[1])
print('\n'.join(body))
EOF
} >"$out/LICENSE-font.txt"

if [ $check = yes ]; then
    status=0
    for name in $face LICENSE-font.txt; do
        if ! cmp -s "$out/$name" "$root/res/$name"; then
            echo "differs: res/$name (run tools/make-font.sh)" >&2
            status=1
        fi
    done
    [ $status = 0 ] && echo "res/$face and res/LICENSE-font.txt are up to date"
    "$python" "$here/check_font.py" check --original "$original" "$root/res/$face" "$root" ||
        status=1
    exit $status
fi
"$python" "$here/check_font.py" check --original "$original" "$out/$face" "$root"
