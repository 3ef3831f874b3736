#!/usr/bin/python3
"""The character set of the game's embedded face, and checks of the face.

usage:
  /usr/bin/python3 tools/check_font.py chars [ROOT]
      print every character the face must carry: the non-ASCII characters
      of the string literals in ROOT/src and ROOT/toolkit, printable ASCII,
      and the full-width signs, digits, letters and space that can be typed
      into the edit boxes
  /usr/bin/python3 tools/check_font.py check [--original TTF] FONT [ROOT]
      check FONT against the face it was cut from (default: Debian's
      ipagp.ttf): every needed character has a glyph, the names follow the
      licence, every kept glyph, its metrics and the hinting programs are
      the original's, and FreeType draws every glyph and every text of the
      game at the sizes the game uses exactly as with the original, with
      and without antialiasing, for both TrueType interpreters
  /usr/bin/python3 tools/check_font.py widths FONT...
      advance widths of the instruction lines at 12 px

Needs Debian's python3-fonttools and python3-pil.  Exit status 1 when a
check fails.
"""
import hashlib
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True     # keep tools/ free of __pycache__

ORIGINAL = '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf'
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# The pixel heights the game asks for (the window font, the edit boxes, the
# elapsed time, the title label, GAME OVER, the win label).  The bold ones
# are emboldened by the renderer from these same glyphs.
SIZES = (12, 16, 27, 32, 40, 53)
BOARD_WIDTH = 360

# Typed into the edit boxes: full-width signs, digits and letters (an IME
# may give U+2212 for the full-width minus), and the full-width space.
TYPED = ('\u3000\uff0b\uff0d\u2212'
         + ''.join(chr(c) for c in range(0xff10, 0xff1a))
         + ''.join(chr(c) for c in range(0xff21, 0xff3b))
         + ''.join(chr(c) for c in range(0xff41, 0xff5b)))
ASCII = ''.join(chr(c) for c in range(0x20, 0x7f))

# Texts made at run time from pieces: the elapsed time and edit box values.
COMPOSED = ('    0 分 0 秒', '    123 分 59 秒', '200', '-5', '＋１２３', '－０',
            '０１２３４５６７８９', 'ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ',
            'ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ', ASCII)

NAMES_KEPT = (0, 13, 14)           # copyright, licence, licence URL
# Records that name the font; the licence forbids the original's name in them.
NAME_IDS = (1, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25)


class Failure(Exception):
    pass


# ---------------------------------------------------------------- sources

_ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)', re.S)
_RAW = re.compile(r'(?:u8|[uUL])?R"([^()\\ \t\n]{0,16})\(')
_NUMBER_TAIL = re.compile(r"(?<![\w.])\d[\w.']*$")


def _unescape(body):
    def one(m):
        e = m.group(1)
        if e[0] in 'uU':
            return chr(int(e[1:], 16))
        if e[0] == 'x' or e[0].isdigit():
            return ''              # a byte, not a character
        return {'n': '\n', 't': '\t', 'r': '\r'}.get(e, e)
    return _ESCAPE.sub(one, body)


def string_literals(text):
    """The contents of the string literals in C++ source text, in order, as
    (line number, text); comments and character literals are skipped."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif c in 'uULR' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')) \
                and _RAW.match(text, i):
            m = _RAW.match(text, i)
            end = ')' + m.group(1) + '"'
            j = text.find(end, m.end())
            j = n if j < 0 else j
            out.append((text.count('\n', 0, i) + 1, text[m.end():j]))
            i = j + len(end)
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append((text.count('\n', 0, i) + 1, _unescape(text[i + 1:j])))
            i = j + 1
        elif c == "'":
            if _NUMBER_TAIL.search(text, max(0, i - 64), i):
                i += 1             # digit separator: 1'000
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
        else:
            i += 1
    return out


def source_files(root):
    for top in ('src', 'toolkit'):
        for base, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(('.cpp', '.h', '.hpp', '.cc')):
                    yield os.path.join(base, name)


def game_texts(root):
    """(file, line, text) of every string literal with a non-ASCII character."""
    texts = []
    for path in source_files(root):
        with open(path, encoding='utf-8') as f:
            for line, text in string_literals(f.read()):
                if any(ord(ch) > 0x7e for ch in text):
                    texts.append((os.path.relpath(path, root), line, text))
    return texts


def page_texts(root):
    """(file, text) of the pages the browser edition shows around the game."""
    for base, dirs, files in os.walk(os.path.join(root, 'toolkit')):
        dirs.sort()
        for name in sorted(files):
            if name.endswith('.html'):
                path = os.path.join(base, name)
                with open(path, encoding='utf-8') as f:
                    yield os.path.relpath(path, root), f.read()


def needed_characters(root):
    chars = set(ASCII) | set(TYPED)
    for _, _, text in game_texts(root):
        chars.update(ch for ch in text if ord(ch) > 0x7e)
    for _, text in page_texts(root):
        chars.update(ch for ch in text if ord(ch) > 0x7e)
    return ''.join(sorted(chars))


def instruction_lines(root):
    """(x, text) of the instruction screen, from its table in ROFOmain.cpp."""
    with open(os.path.join(root, 'src', 'ROFOmain.cpp'), encoding='utf-8') as f:
        source = f.read()
    table = re.search(r'Instructions\[\]\s*=\s*\{(.*?)\n\};', source, re.S)
    if not table:
        raise Failure('no Instructions[] table in src/ROFOmain.cpp')
    lines = [(int(x), text) for x, _, text in
             re.findall(r'\{\s*(\d+)\s*,\s*(\d+)\s*,\s*"([^"]*)"\s*\}', table.group(1))]
    if not lines:
        raise Failure('no lines in the Instructions[] table')
    return lines


# ---------------------------------------------------------------- tables

def _glyph_key(font, glyph_name):
    glyf = font['glyf']
    g = glyf[glyph_name]
    if g.isComposite():
        comps = tuple((c.glyphName, c.x, c.y, c.flags, getattr(c, 'transform', None) and
                       tuple(map(tuple, c.transform))) for c in g.components)
        return ('composite', comps, bytes(g.program.getBytecode()) if hasattr(g, 'program') else b'')
    if g.numberOfContours == 0:
        return ('empty',)
    coords, ends, flags = g.getCoordinates(glyf)
    return ('simple', tuple(coords), tuple(ends), tuple(f & 1 for f in flags),
            bytes(g.program.getBytecode()) if hasattr(g, 'program') else b'')


def check_tables(original, font, needed):
    """The subset must be the original, cut down: same glyphs for the same
    characters, same metrics and hinting, names changed as the licence asks."""
    problems = []
    ocmap = original.getBestCmap()
    cmap = font.getBestCmap()
    missing = [c for c in needed if ord(c) not in cmap and ord(c) in ocmap]
    absent = [c for c in needed if ord(c) not in ocmap]
    if missing:
        problems.append('no glyph for %r' % ''.join(missing))
    if absent:
        problems.append('not in the original either: %r' % ''.join(absent))
    for tag in ('fpgm', 'prep', 'cvt ', 'gasp'):
        if tag not in font.reader or original.reader[tag] != font.reader[tag]:
            problems.append('%s table missing or changed' % tag)
    for code, name in sorted(cmap.items()):
        oname = ocmap.get(code)
        if oname is None:
            problems.append('U+%04X is not in the original' % code)
            continue
        if _glyph_key(font, name) != _glyph_key(original, oname):
            problems.append('U+%04X: outline or instructions differ' % code)
        if font['hmtx'][name] != original['hmtx'][oname]:
            problems.append('U+%04X: advance or side bearing differs' % code)
    for tag, fields in (('hhea', ('ascent', 'descent', 'lineGap', 'advanceWidthMax')),
                        ('OS/2', ('usWinAscent', 'usWinDescent', 'sTypoAscender',
                                  'sTypoDescender', 'sTypoLineGap', 'xAvgCharWidth',
                                  'ulCodePageRange1', 'fsType', 'usWeightClass')),
                        ('head', ('unitsPerEm', 'flags', 'fontRevision', 'xMin', 'yMin',
                                  'xMax', 'yMax', 'lowestRecPPEM', 'created'))):
        for field in fields:
            a, b = getattr(original[tag], field), getattr(font[tag], field)
            if a != b:
                problems.append('%s.%s: %r, original %r' % (tag, field, b, a))

    names = font['name']
    onames = original['name']
    for rec in names.names:
        text = rec.toUnicode()
        if rec.nameID in NAME_IDS and 'IPA' in text.upper():
            problems.append('name %d still says %r' % (rec.nameID, text))
    for nid in NAMES_KEPT:
        want = onames.getName(nid, 3, 1, 0x409)
        have = names.getName(nid, 3, 1, 0x409)
        if want is None or have is None or want.toUnicode() != have.toUnicode():
            problems.append('name %d is not the original\'s' % nid)
    desc = names.getName(10, 3, 1, 0x409)
    if desc is None or 'subset' not in desc.toUnicode().lower():
        problems.append('no description saying it is a subset')
    family = names.getName(1, 3, 1, 0x409)
    if family is None or not family.toUnicode().isascii():
        problems.append('family name missing or not ASCII')
    return problems


# ---------------------------------------------------------------- drawing

def _draw(Image, ImageDraw, font, text, mode, box):
    image = Image.new('L', box, 0)
    draw = ImageDraw.Draw(image)
    draw.fontmode = mode
    draw.text((4, 4), text, font=font, fill=255)
    return image.tobytes()


def render_compare(original_path, font_path, root):
    """Draw every glyph alone and every game text with both faces; all must
    be pixel for pixel the same.  Uses whichever TrueType interpreter
    FREETYPE_PROPERTIES selects."""
    from PIL import Image, ImageDraw, ImageFont, features
    from fontTools.ttLib import TTFont

    chars = sorted(chr(c) for c in TTFont(font_path).getBestCmap())
    texts = [t for _, _, t in game_texts(root)] + [t for _, t in instruction_lines(root)]
    texts += COMPOSED
    engines = [ImageFont.Layout.BASIC]
    if features.check('raqm'):
        engines.append(ImageFont.Layout.RAQM)    # shaped, as Qt does
    problems = []
    count = 0
    for engine in engines:
        for size in SIZES:
            a = ImageFont.truetype(original_path, size, layout_engine=engine)
            b = ImageFont.truetype(font_path, size, layout_engine=engine)
            if a.getmetrics() != b.getmetrics():
                problems.append('%d px: ascent/descent %r, original %r'
                                % (size, b.getmetrics(), a.getmetrics()))
            for mode in ('1', 'L'):
                for text in chars + texts:
                    la, lb = a.getlength(text, mode=mode), b.getlength(text, mode=mode)
                    ba, bb = a.getbbox(text, mode=mode), b.getbbox(text, mode=mode)
                    count += 1
                    if la != lb or ba != bb:
                        problems.append('%d px %s %r: advance %s box %s, original %s %s'
                                        % (size, mode, text[:20], lb, bb, la, ba))
                        continue
                    box = (max(ba[2], int(la)) + 8, max(ba[3], size * 2) + 8)
                    if _draw(Image, ImageDraw, a, text, mode, box) != \
                            _draw(Image, ImageDraw, b, text, mode, box):
                        problems.append('%d px %s %r: pixels differ' % (size, mode, text[:20]))
    return count, len(chars), len(texts), len(engines), problems


# ---------------------------------------------------------------- widths

def line_widths(font_path, lines, index=0):
    from PIL import ImageFont
    from fontTools.ttLib import TTFont
    tt = TTFont(font_path, fontNumber=index, lazy=True)
    upem = tt['head'].unitsPerEm
    cmap = tt.getBestCmap()
    hmtx = tt['hmtx']
    pil = ImageFont.truetype(font_path, 12, index=index, layout_engine=ImageFont.Layout.BASIC)
    rows = []
    for x, text in lines:
        design = sum(hmtx[cmap[ord(c)]][0] for c in text) * 12 / upem
        rows.append((x, text, design, pil.getlength(text, mode='1'), pil.getlength(text, mode='L')))
    return rows


def cmd_widths(paths, root):
    lines = instruction_lines(root)
    for path in paths:
        path, _, index = path.partition('#')
        rows = line_widths(path, lines, int(index or 0))
        print('%s%s  (12 px: design units scaled / FreeType mono hinted / antialiased)'
              % (path, '#' + index if index else ''))
        for x, text, design, mono, smooth in rows:
            print('  x=%-3d %6.1f %6.1f %6.1f  ends at %5.1f%s  %s'
                  % (x, design, mono, smooth, x + max(design, mono, smooth),
                     '' if x + max(design, mono, smooth) <= BOARD_WIDTH else '  OVER',
                     text))


# ---------------------------------------------------------------- main

def cmd_check(original_path, font_path, root):
    from fontTools.ttLib import TTFont
    original = TTFont(original_path)
    font = TTFont(font_path)
    needed = needed_characters(root)
    problems = check_tables(original, font, needed)
    if 'IPA' in os.path.basename(font_path).upper():
        problems.append('file name contains the original\'s name')
    cmap = font.getBestCmap()
    print('%s: %d bytes, %d glyphs, %d characters mapped, %d needed, sha256 %s'
          % (os.path.relpath(font_path, root), os.path.getsize(font_path),
             font['maxp'].numGlyphs, len(cmap), len(needed),
             hashlib.sha256(open(font_path, 'rb').read()).hexdigest()[:16]))
    print('tables: %s' % ('same glyphs, metrics, hinting; names renamed' if not problems
                          else '%d problems' % len(problems)))

    for x, _, design, mono, smooth in line_widths(font_path, instruction_lines(root)):
        if x + max(design, mono, smooth) > BOARD_WIDTH:
            problems.append('instruction line at x=%d is %.1f px wide: past the %d px board'
                            % (x, max(design, mono, smooth), BOARD_WIDTH))

    for version in (35, 40):
        env = dict(os.environ, FREETYPE_PROPERTIES='truetype:interpreter-version=%d' % version)
        run = subprocess.run([sys.executable, os.path.abspath(__file__), 'render',
                              original_path, font_path, root], env=env)
        if run.returncode != 0:
            problems.append('drawing differs with TrueType interpreter v%d' % version)

    for p in problems:
        print('FAIL: ' + p, file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    args = argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    cmd = args.pop(0)
    try:
        if cmd == 'chars':
            sys.stdout.write(needed_characters(args[0] if args else ROOT))
            return 0
        if cmd == 'check':
            original = ORIGINAL
            if args[:1] == ['--original']:
                original = args[1]
                args = args[2:]
            return cmd_check(original, args[0], args[1] if len(args) > 1 else ROOT)
        if cmd == 'render':
            count, nchars, ntexts, nengines, problems = render_compare(args[0], args[1], args[2])
            print('drawing (%s): %d glyphs and %d texts at %s px, mono and antialiased, '
                  '%d layout engines: %d comparisons, %d differ'
                  % (os.environ.get('FREETYPE_PROPERTIES', 'default interpreter'),
                     nchars, ntexts, '/'.join(map(str, SIZES)), nengines, count, len(problems)))
            for p in problems[:40]:
                print('  ' + p, file=sys.stderr)
            return 1 if problems else 0
        if cmd == 'widths':
            cmd_widths(args, ROOT)
            return 0
    except Failure as e:
        print('FAIL: %s' % e, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
