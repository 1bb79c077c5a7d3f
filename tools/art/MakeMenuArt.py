#!/usr/bin/env python3
"""Writes the vector sources of the menu art: assets/art/menu/*.svg (mode icons,
level tiles, switches, flags, stars, badges) and assets/art/backgrounds/*.svg
(the pictures behind the home screen and the levels). Run it again after
changing a shape; the build packs the folders into atlases."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
MENU = os.path.join(ROOT, "menu")
BG = os.path.join(ROOT, "backgrounds")


def write(folder, name, w, h, body, defs=""):
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write("  <defs>\n" + GRAY + defs + "  </defs>\n")
        f.write(body)
        f.write("</svg>\n")


GRAY = '    <filter id="gray"><feColorMatrix type="saturate" values="0.05"/></filter>\n'


def grad(id_, top, bottom, x2=0, y2=1):
    return (f'    <linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


# ---- mode icons: a framed medallion with the mode's emblem -------------------------------
def medallion(face_top, face_bottom, rim, emblem):
    return ('  <rect x="10" y="22" width="300" height="290" rx="70" fill="#000" fill-opacity="0.28"/>\n'
            f'  <rect x="10" y="10" width="300" height="290" rx="70" fill="url(#face)" stroke="{rim}" stroke-width="10"/>\n'
            '  <rect x="28" y="26" width="264" height="258" rx="56" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6"/>\n'
            '  <ellipse cx="160" cy="70" rx="110" ry="34" fill="#ffffff" fill-opacity="0.18"/>\n' + emblem,
            grad("face", face_top, face_bottom))


CHEST = '''  <g transform="translate(160 175)">
    <ellipse cx="0" cy="78" rx="105" ry="16" fill="#000" fill-opacity="0.25"/>
    <circle cx="-70" cy="-58" r="16" fill="#ffd84a" stroke="#a9770f" stroke-width="5"/>
    <circle cx="62" cy="-70" r="13" fill="#ffd84a" stroke="#a9770f" stroke-width="5"/>
    <rect x="-95" y="-20" width="190" height="95" rx="12" fill="#9a5a24" stroke="#4d2a0c" stroke-width="8"/>
    <path d="M-95 -20 Q-95 -85 0 -85 Q95 -85 95 -20 Z" fill="#b8702e" stroke="#4d2a0c" stroke-width="8"/>
    <rect x="-100" y="-26" width="200" height="18" fill="#f0b429" stroke="#8a6210" stroke-width="5"/>
    <rect x="-18" y="-36" width="36" height="46" rx="7" fill="#ffe070" stroke="#8a6210" stroke-width="5"/>
    <circle cx="0" cy="-14" r="6" fill="#5c3d08"/>
    <path d="M-60 -60 l8 -20 l8 20 l20 8 l-20 8 l-8 20 l-8 -20 l-20 -8 z" fill="#fffbe0"/>
  </g>
'''
TOWER = '''  <g transform="translate(160 170)">
    <ellipse cx="0" cy="92" rx="100" ry="14" fill="#000" fill-opacity="0.25"/>
    <rect x="-56" y="-60" width="112" height="150" fill="#a7b0bd" stroke="#3f4652" stroke-width="8"/>
    <path d="M-70 -60 h140 v-34 h-26 v18 h-22 v-18 h-22 v18 h-22 v-18 h-22 v18 h-26 z" fill="#c4ccd6" stroke="#3f4652" stroke-width="8" stroke-linejoin="round"/>
    <path d="M-14 90 v-46 q14 -22 28 0 v46 z" fill="#5b3514" stroke="#3f4652" stroke-width="6"/>
    <rect x="-34" y="-30" width="20" height="30" rx="8" fill="#2f3b52"/>
    <rect x="14" y="-30" width="20" height="30" rx="8" fill="#2f3b52"/>
    <path d="M-56 20 h40 M10 50 h46 M-40 60 h20" stroke="#7d8795" stroke-width="5"/>
    <path d="M0 -94 v-46" stroke="#5b3514" stroke-width="7"/>
    <path d="M0 -140 l50 14 l-50 14 z" fill="#e04a2f" stroke="#7a1d0f" stroke-width="4"/>
  </g>
'''
BLOCK = '''  <g transform="translate(160 178)">
    <ellipse cx="0" cy="84" rx="110" ry="14" fill="#000" fill-opacity="0.25"/>
    <rect x="-100" y="10" width="90" height="70" rx="8" fill="#c98a3e" stroke="#5b3514" stroke-width="7"/>
    <rect x="10" y="10" width="90" height="70" rx="8" fill="#c98a3e" stroke="#5b3514" stroke-width="7"/>
    <rect x="-45" y="-62" width="90" height="70" rx="8" fill="#d99a4c" stroke="#5b3514" stroke-width="7"/>
    <path d="M-90 22 l70 46 M20 22 l70 46 M-35 -50 l70 46" stroke="#8f5a22" stroke-width="5"/>
    <g transform="translate(0 -92)">
      <ellipse cx="0" cy="6" rx="46" ry="36" fill="#6fae3b" stroke="#2e5417" stroke-width="6"/>
      <path d="M-44 -4 l-28 -16 l22 26 z M44 -4 l28 -16 l-22 26 z" fill="#6fae3b" stroke="#2e5417" stroke-width="5" stroke-linejoin="round"/>
      <circle cx="-16" cy="0" r="8" fill="#fff"/><circle cx="16" cy="0" r="8" fill="#fff"/>
      <circle cx="-14" cy="2" r="4" fill="#1c1c1c"/><circle cx="14" cy="2" r="4" fill="#1c1c1c"/>
      <path d="M-16 22 q16 10 32 0" fill="none" stroke="#2e5417" stroke-width="5" stroke-linecap="round"/>
    </g>
  </g>
'''
SWORD = '''  <g transform="translate(160 165) rotate(-35)">
    <path d="M-14 -120 L0 -150 L14 -120 L14 50 L-14 50 Z" fill="#e3e9f0" stroke="#4a5563" stroke-width="7" stroke-linejoin="round"/>
    <path d="M0 -140 V44" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8"/>
    <rect x="-58" y="50" width="116" height="22" rx="10" fill="#f0b429" stroke="#8a6210" stroke-width="6"/>
    <rect x="-11" y="72" width="22" height="62" rx="6" fill="#7a3f16" stroke="#3d1e08" stroke-width="6"/>
    <circle cx="0" cy="146" r="17" fill="#f0b429" stroke="#8a6210" stroke-width="6"/>
  </g>
  <path d="M64 70 l8 -22 l8 22 l22 8 l-22 8 l-8 22 l-8 -22 l-22 -8 z" fill="#fffbe0"/>
'''

MODES = {"gold": ("#ffe08a", "#e7a53a", "#7a4a10", CHEST), "tower": ("#b8dcff", "#5d8fd6", "#22406e", TOWER),
         "goblin": ("#d2f0a0", "#79b648", "#2e5417", BLOCK), "sword": ("#ffc4b0", "#e0664a", "#6e1f12", SWORD)}

LOCK = '''  <g transform="translate(238 236)">
    <circle cx="0" cy="0" r="58" fill="#3b3b3b" stroke="#1a1a1a" stroke-width="6"/>
    <path d="M-20 -6 V-20 Q-20 -40 0 -40 Q20 -40 20 -20 V-6" fill="none" stroke="#d8d8d8" stroke-width="10"/>
    <rect x="-30" y="-8" width="60" height="44" rx="8" fill="#f0b429" stroke="#8a6210" stroke-width="5"/>
    <circle cx="0" cy="12" r="7" fill="#5c3d08"/>
  </g>
'''


def modes():
    for name, (top, bottom, rim, emblem) in MODES.items():
        body, defs = medallion(top, bottom, rim, emblem)
        write(MENU, "mode_" + name, 320, 320, body, defs)
        write(MENU, "mode_" + name + "_off", 320, 320, '  <g filter="url(#gray)" opacity="0.85">\n' + body + "  </g>\n" + LOCK, defs)


# ---- level tiles ---------------------------------------------------------------------------
def tile(name, top, bottom, rim, extra=""):
    body = ('  <rect x="6" y="16" width="188" height="178" rx="42" fill="#000" fill-opacity="0.3"/>\n'
            f'  <rect x="6" y="6" width="188" height="178" rx="42" fill="url(#t)" stroke="{rim}" stroke-width="8"/>\n'
            '  <rect x="24" y="18" width="152" height="30" rx="15" fill="#ffffff" fill-opacity="0.3"/>\n' + extra)
    write(MENU, name, 200, 200, body, grad("t", top, bottom))


def tiles():
    tile("level_open", "#ffc266", "#e07b1f", "#7a3c0a")
    tile("level_current", "#9ef06a", "#3fae2a", "#1f5a10",
         '  <rect x="14" y="14" width="172" height="162" rx="36" fill="none" stroke="#fff8c0" stroke-width="6"/>\n')
    tile("level_locked", "#b4b4b4", "#7b7b7b", "#3d3d3d")


# ---- switches, icons, badges -------------------------------------------------------------------
def switches():
    write(MENU, "switch_on", 220, 110,
          '  <rect x="4" y="10" width="212" height="96" rx="48" fill="#000" fill-opacity="0.25"/>\n'
          '  <rect x="4" y="4" width="212" height="96" rx="48" fill="url(#on)" stroke="#1f5a10" stroke-width="6"/>\n'
          '  <circle cx="164" cy="52" r="38" fill="#ffffff" stroke="#1f5a10" stroke-width="5"/>\n'
          '  <path d="M40 52 l18 18 l30 -34" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n',
          grad("on", "#8ee05a", "#3e9e26"))
    write(MENU, "switch_off", 220, 110,
          '  <rect x="4" y="10" width="212" height="96" rx="48" fill="#000" fill-opacity="0.25"/>\n'
          '  <rect x="4" y="4" width="212" height="96" rx="48" fill="url(#off)" stroke="#4a4a4a" stroke-width="6"/>\n'
          '  <circle cx="56" cy="52" r="38" fill="#f4f4f4" stroke="#4a4a4a" stroke-width="5"/>\n'
          '  <path d="M138 36 l32 32 M170 36 l-32 32" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>\n',
          grad("off", "#c4c4c4", "#8a8a8a"))
    ring = ('  <circle cx="60" cy="64" r="54" fill="#000" fill-opacity="0.25"/>\n'
            '  <circle cx="60" cy="60" r="54" fill="url(#c)" stroke="#6b3b12" stroke-width="6"/>\n')
    c = grad("c", "#ffcf7a", "#e08a2a")
    write(MENU, "icon_sound", 120, 124, ring +
          '  <path d="M30 48 h16 l22 -18 v60 l-22 -18 h-16 z" fill="#fff" stroke="#6b3b12" stroke-width="4" stroke-linejoin="round"/>\n'
          '  <path d="M78 44 q12 16 0 32 M86 34 q22 26 0 52" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>\n', c)
    write(MENU, "icon_music", 120, 124, ring +
          '  <path d="M48 84 V36 l40 -8 v48" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>\n'
          '  <ellipse cx="40" cy="86" rx="12" ry="9" fill="#fff"/><ellipse cx="80" cy="78" rx="12" ry="9" fill="#fff"/>\n', c)
    write(MENU, "icon_vibration", 120, 124, ring +
          '  <rect x="42" y="28" width="36" height="64" rx="8" fill="#fff" stroke="#6b3b12" stroke-width="4"/>\n'
          '  <rect x="49" y="38" width="22" height="38" rx="3" fill="#e08a2a"/>\n'
          '  <path d="M30 44 l-8 8 l8 8 l-8 8 M90 44 l8 8 l-8 8 l8 8" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n', c)
    write(MENU, "icon_graphics", 120, 124, ring +
          '  <path d="M60 26 l9 20 l22 2 l-16 15 l5 22 l-20 -11 l-20 11 l5 -22 l-16 -15 l22 -2 z" fill="#fff" stroke="#6b3b12" stroke-width="4" stroke-linejoin="round"/>\n', c)
    write(MENU, "icon_gear", 150, 154,
          '  <circle cx="75" cy="81" r="68" fill="#000" fill-opacity="0.28"/>\n'
          '  <circle cx="75" cy="75" r="68" fill="url(#g)" stroke="#22406e" stroke-width="7"/>\n'
          '  <g transform="translate(75 75)" fill="#ffffff" stroke="#22406e" stroke-width="4">\n'
          '    <path d="M-8 -44 h16 l3 12 l10 4 l11 -6 l11 11 l-6 11 l4 10 l12 3 v16 l-12 3 l-4 10 l6 11 l-11 11 l-11 -6 l-10 4 l-3 12 h-16 l-3 -12 l-10 -4 l-11 6 l-11 -11 l6 -11 l-4 -10 l-12 -3 v-16 l12 -3 l4 -10 l-6 -11 l11 -11 l11 6 l10 -4 z"/>\n'
          '    <circle cx="0" cy="0" r="13" fill="#3f73b8"/>\n  </g>\n', grad("g", "#7fb8ff", "#3f73b8"))
    write(MENU, "notice", 96, 100,
          '  <circle cx="48" cy="52" r="42" fill="#000" fill-opacity="0.3"/>\n'
          '  <circle cx="48" cy="48" r="42" fill="#e8402a" stroke="#ffffff" stroke-width="7"/>\n'
          '  <rect x="42" y="22" width="12" height="34" rx="6" fill="#fff"/><circle cx="48" cy="70" r="7" fill="#fff"/>\n')
    write(MENU, "done", 96, 100,
          '  <circle cx="48" cy="52" r="42" fill="#000" fill-opacity="0.3"/>\n'
          '  <circle cx="48" cy="48" r="42" fill="#3fae2a" stroke="#ffffff" stroke-width="7"/>\n'
          '  <path d="M28 50 l14 14 l26 -28" fill="none" stroke="#fff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>\n')
    arrow = ('  <circle cx="60" cy="64" r="54" fill="#000" fill-opacity="0.28"/>\n'
             '  <circle cx="60" cy="60" r="54" fill="url(#a)" stroke="#7a3c0a" stroke-width="6"/>\n')
    a = grad("a", "#ffc266", "#e07b1f")
    write(MENU, "arrow_next", 120, 124, arrow +
          '  <path d="M48 32 l30 28 l-30 28" fill="none" stroke="#fff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n', a)
    write(MENU, "arrow_prev", 120, 124, arrow +
          '  <path d="M72 32 l-30 28 l30 28" fill="none" stroke="#fff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n', a)
    write(MENU, "big_lock", 220, 240,
          '  <ellipse cx="110" cy="226" rx="90" ry="12" fill="#000" fill-opacity="0.25"/>\n'
          '  <path d="M56 110 V76 Q56 20 110 20 Q164 20 164 76 V110" fill="none" stroke="#8d96a3" stroke-width="22"/>\n'
          '  <path d="M56 110 V76 Q56 20 110 20 Q164 20 164 76 V110" fill="none" stroke="#c7ced8" stroke-width="8"/>\n'
          '  <rect x="26" y="100" width="168" height="118" rx="22" fill="url(#l)" stroke="#8a6210" stroke-width="8"/>\n'
          '  <circle cx="110" cy="150" r="16" fill="#5c3d08"/><rect x="103" y="156" width="14" height="34" rx="6" fill="#5c3d08"/>\n',
          grad("l", "#ffd75a", "#e09a1a"))


def locked_panel():
    """The level picker's board while its mode is locked: the ui atlas's wooden panel in greys."""
    src = os.path.join(ROOT, "ui", "panel.svg")
    swaps = {"#8a5426": "#8a8a8a", "#5c3415": "#5a5a5a", "#3a1f0b": "#333333", "#f0bd55": "#bdbdbd",
             "#fff3d6": "#f2f2f2", "#f3d9a4": "#d8d8d8", "#c89a55": "#9a9a9a"}
    text = open(src).read()
    for a, b in swaps.items():
        text = text.replace(a, b)
    with open(os.path.join(MENU, "panel_locked.svg"), "w") as f:
        f.write(text)


def stars():
    star = "M60 8 L75 42 L112 46 L84 71 L92 108 L60 89 L28 108 L36 71 L8 46 L45 42 Z"
    write(MENU, "star_on", 120, 120,
          f'  <path d="{star}" fill="url(#s)" stroke="#a9620a" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <path d="M60 24 L68 44 L88 47" fill="none" stroke="#fff8d0" stroke-width="6" stroke-linecap="round"/>\n',
          grad("s", "#fff07a", "#f5a623"))
    write(MENU, "star_off", 120, 120,
          f'  <path d="{star}" fill="#d9c9a8" stroke="#9a8560" stroke-width="6" stroke-linejoin="round"/>\n')
    write(MENU, "star_off_big", 120, 120,
          f'  <path d="{star}" fill="#f3dca0" stroke="#c08a2a" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <path d="M60 34 L66 52 L84 54 L70 66 L74 84 L60 75 L46 84 L50 66 L36 54 L54 52 Z" fill="#fff4c8"/>\n')


def flags():
    frame = '  <rect x="3" y="3" width="114" height="78" rx="10" fill="none" stroke="#3a2a1a" stroke-width="5"/>\n'
    clip = '    <clipPath id="r"><rect x="3" y="3" width="114" height="78" rx="10"/></clipPath>\n'
    f = {
        "en": '<rect width="120" height="84" fill="#1f3f8f"/>'
              '<path d="M0 0 L120 84 M120 0 L0 84" stroke="#fff" stroke-width="16"/>'
              '<path d="M0 0 L120 84 M120 0 L0 84" stroke="#c8102e" stroke-width="6"/>'
              '<path d="M60 0 V84 M0 42 H120" stroke="#fff" stroke-width="24"/>'
              '<path d="M60 0 V84 M0 42 H120" stroke="#c8102e" stroke-width="13"/>',
        "vi": '<rect width="120" height="84" fill="#da251d"/>'
              '<path d="M60 20 L66 37 L84 37 L70 48 L75 65 L60 55 L45 65 L50 48 L36 37 L54 37 Z" fill="#ffdd00"/>',
        "es": '<rect width="120" height="84" fill="#c60b1e"/><rect y="21" width="120" height="42" fill="#ffc400"/>',
        "gm": '<rect width="120" height="28" fill="#1a1a1a"/><rect y="28" width="120" height="28" fill="#dd0000"/>'
              '<rect y="56" width="120" height="28" fill="#ffce00"/>',
        "in": '<rect width="120" height="28" fill="#ff9933"/><rect y="28" width="120" height="28" fill="#ffffff"/>'
              '<rect y="56" width="120" height="28" fill="#138808"/>'
              '<circle cx="60" cy="42" r="11" fill="none" stroke="#000080" stroke-width="2"/>'
              '<path d="M60 31 V53 M49 42 H71 M52.2 34.2 L67.8 49.8 M67.8 34.2 L52.2 49.8" stroke="#000080" stroke-width="1.2"/>'
              '<circle cx="60" cy="42" r="2.5" fill="#000080"/>',
        "ita": '<rect width="40" height="84" fill="#009246"/><rect x="40" width="40" height="84" fill="#ffffff"/>'
               '<rect x="80" width="40" height="84" fill="#ce2b37"/>',
        "jp": '<rect width="120" height="84" fill="#ffffff"/><circle cx="60" cy="42" r="22" fill="#bc002d"/>',
        "kr": '<rect width="120" height="84" fill="#ffffff"/>'
              '<path d="M38 42 A22 22 0 0 1 82 42 A11 11 0 0 1 60 42 A11 11 0 0 0 38 42 Z" fill="#cd2e3a"/>'
              '<path d="M38 42 A22 22 0 0 0 82 42 A11 11 0 0 0 60 42 A11 11 0 0 1 38 42 Z" fill="#0047a0"/>'
              '<path d="M14 16 l14 -8 M17 21 l14 -8 M20 26 l14 -8 M86 60 l14 -8 M89 65 l14 -8 M92 70 l14 -8'
              ' M14 68 l14 8 M17 63 l14 8 M20 58 l14 8 M86 24 l14 8 M89 19 l14 8 M92 14 l14 8" stroke="#1a1a1a" stroke-width="3"/>',
        "ru": '<rect width="120" height="28" fill="#ffffff"/><rect y="28" width="120" height="28" fill="#0039a6"/>'
              '<rect y="56" width="120" height="28" fill="#d52b1e"/>',
    }
    for code, art in f.items():
        write(MENU, "flag_" + code, 120, 84, f'  <g clip-path="url(#r)">{art}</g>\n' + frame, clip)


# ---- backgrounds: 640 × 480, drawn behind the view at every screen shape -----------------------
# The middle 270 × 480 (x 185 to 455) is what a 9:16 screen shows; the picture reaches far enough
# to the sides for a 16:9 window and high enough for a 9:21 phone, so the game never has to stretch
# it or show bars. Scenery that marks the middle (sun, castle, clouds) is drawn at MID.
BG_W, BG_H, MID = 640, 480, 185


def wave(points, bottom=BG_H):
    """A smooth hill line through `points` [(x, y)...], closed down to the picture's bottom."""
    (x0, y0), (x1, y1) = points[0], points[1]
    d = f"M{x0} {y0} Q{(x0 + x1) / 2:.0f} {y1 - 24} {x1} {y1}"
    for x, y in points[2:]:
        d += f" T{x} {y}"
    return d + f" V{bottom} H{x0} Z"


FAR = [(0, 286), (70, 270), (185, 300), (275, 280), (375, 262), (455, 270), (560, 292), (640, 276)]
MIDDLE = [(0, 340), (95, 330), (185, 350), (305, 340), (455, 326), (545, 344), (640, 332)]
NEAR = [(0, 402), (110, 396), (185, 410), (335, 400), (455, 392), (560, 404), (640, 398)]


def hills(sky_top, sky_bottom, far, mid, near, extra_back="", extra_front="", sun=None):
    defs = grad("sky", sky_top, sky_bottom)
    sun_svg = ""
    if sun:
        defs += f'    <radialGradient id="sun"><stop offset="0" stop-color="{sun}"/><stop offset="1" stop-color="{sun}" stop-opacity="0"/></radialGradient>\n'
        sun_svg = f'  <circle cx="{MID + 200}" cy="120" r="90" fill="url(#sun)"/>\n  <circle cx="{MID + 200}" cy="120" r="26" fill="{sun}"/>\n'
    body = (f'  <rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>\n' + sun_svg + extra_back +
            f'  <path d="{wave(FAR)}" fill="{far}"/>\n'
            f'  <path d="{wave(MIDDLE)}" fill="{mid}"/>\n'
            f'  <path d="{wave(NEAR)}" fill="{near}"/>\n' + extra_front)
    return body, defs


def clouds(color, opacity):
    def puff(x, y, s=1.0):
        return (f'<ellipse cx="{x}" cy="{y}" rx="{34 * s:.0f}" ry="{12 * s:.0f}"/>'
                f'<ellipse cx="{x + 18 * s:.0f}" cy="{y - 8 * s:.0f}" rx="{22 * s:.0f}" ry="{12 * s:.0f}"/>')
    return (f'  <g fill="{color}" fill-opacity="{opacity}">\n'
            f'    {puff(MID + 60, 90)}\n'
            f'    <ellipse cx="{MID + 190}" cy="190" rx="30" ry="10"/><ellipse cx="{MID + 205}" cy="183" rx="18" ry="10"/>\n'
            f'    <ellipse cx="{MID + 120}" cy="40" rx="24" ry="8"/>\n'
            f'    {puff(60, 150, 0.9)}{puff(120, 60, 0.7)}{puff(540, 70, 1.1)}{puff(590, 200, 0.8)}\n  </g>\n')


def trees(color, y):
    out = f'  <g fill="{color}">\n'
    spots = [(20, 1.0), (52, 0.8), (228, 1.1), (252, 0.75)]
    sides = [(30, 0.9), (74, 1.15), (120, 0.8), (530, 1.0), (572, 0.85), (612, 1.2)]
    for x, s in [(MID + x, s) for x, s in spots] + sides:
        out += f'    <path d="M{x} {y} l{-12*s:.1f} 0 l{12*s:.1f} {-44*s:.1f} l{12*s:.1f} {44*s:.1f} z"/>\n'
    return out + "  </g>\n"


def castle(color):
    return (f'  <g fill="{color}" transform="translate({MID} 0)">\n'
            '    <rect x="104" y="200" width="62" height="80"/>\n'
            '    <rect x="96" y="176" width="18" height="104"/><rect x="156" y="176" width="18" height="104"/>\n'
            '    <path d="M96 176 l9 -16 l9 16 z M156 176 l9 -16 l9 16 z M126 200 l9 -22 l9 22 z"/>\n  </g>\n')


def stars_sky(n=60):
    import random
    r = random.Random(7)
    return "".join(f'  <circle cx="{r.uniform(0,BG_W):.1f}" cy="{r.uniform(0,240):.1f}" r="{r.uniform(0.6,1.6):.1f}" fill="#fff" fill-opacity="{r.uniform(0.4,0.9):.2f}"/>\n' for _ in range(n))


def nuggets(color):
    spots = ((40, 440, 5), (230, 452, 4), (140, 462, 5))
    sides = ((30, 450, 4), (96, 436, 5), (520, 446, 5), (600, 458, 4))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{rr}"/>' for x, y, rr in [(MID + x, y, rr) for x, y, rr in spots] + list(sides))
    return f'  <g fill="{color}">{dots}</g>\n'


def backgrounds():
    sets = {
        "home": hills("#5fb4ff", "#cfeaff", "#8fc8a0", "#5aa466", "#3f8a4a", clouds("#fff", 0.85) + castle("#7fa6c8"),
                      trees("#2f6e3a", 412), "#fff6c8"),
        "main1": hills("#74c2ff", "#e4f4ff", "#a7d3a6", "#74b46c", "#4f9450", clouds("#fff", 0.8), trees("#38773d", 414), "#fff3b0"),
        "main2": hills("#ff9f6b", "#ffe2b0", "#d9a27a", "#b77d55", "#8c5a3a", clouds("#fff2e0", 0.7), trees("#5a3524", 414), "#ffd27a"),
        "main3": hills("#1a2a5a", "#5a5aa0", "#3a4a7a", "#2c3a66", "#1e2a4c", stars_sky(), trees("#141c34", 414), "#f4f0d0"),
        "main4": hills("#9ad0d8", "#e8f6f2", "#b8d8d0", "#8ab8b0", "#6a9890", clouds("#fff", 0.7), trees("#4a7870", 414)),
        "gold": hills("#ffcf6a", "#fff2c8", "#e8b860", "#c99040", "#a06e28", clouds("#fff8e0", 0.7), nuggets("#ffe070"), "#fff0a0"),
        "tower": hills("#3b5a8c", "#9cc0e8", "#6a84a8", "#50688c", "#3a4e6e", clouds("#e8f0ff", 0.5) + castle("#2f4468"), ""),
        "goblin": hills("#5e8c3a", "#c8e6a0", "#5a8a3e", "#44702e", "#30561f", clouds("#f0ffe0", 0.5), trees("#223f16", 414)),
        "sword": hills("#8c2a2a", "#ffb080", "#8a4a3a", "#6a3428", "#4a241c", "", trees("#2e1510", 414), "#ffd0a0"),
    }
    for name, (body, defs) in sets.items():
        write(BG, name, BG_W, BG_H, body, defs)


if __name__ == "__main__":
    os.makedirs(MENU, exist_ok=True)
    os.makedirs(BG, exist_ok=True)
    modes()
    tiles()
    switches()
    stars()
    locked_panel()
    flags()
    backgrounds()
