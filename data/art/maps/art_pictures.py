"""The fifteen art pictures of the maps (three per theme), drawn in a 400 x 400 box (SVG
coordinates, y down). svg(theme, k, mini) gives the mini picture (the level button and the
presentation popup; 400 x 400) or the element standing on the map (320 x 320, with its
shadow). Used by make_maps.py."""


def _grad(id_, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (id_, x2, y2, top, bottom))


def _radial(id_, inner, outer, op_in=1, op_out=1):
    return ('<radialGradient id="%s" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>' % (id_, inner, op_in, outer, op_out))


OUTLINE = 'stroke="#5C3A22" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'


def dandelion():
    seeds = []
    import math
    for i in range(26):
        a = 2 * math.pi * i / 26
        x, y = 200 + 104 * math.cos(a), 150 + 104 * math.sin(a)
        seeds.append('<line x1="200" y1="150" x2="%.1f" y2="%.1f" stroke="#FFFFFF" stroke-width="4" opacity="0.9"/>' % (x, y))
        seeds.append('<circle cx="%.1f" cy="%.1f" r="14" fill="#FFFFFF"/>' % (x, y))
    return ('<defs>%s</defs>' % _radial("puff", "#FFFFFF", "#E4F1FF")
            + '<path d="M200 160 C 196 250 214 300 204 380" stroke="#4E9A3A" stroke-width="16" fill="none" stroke-linecap="round"/>'
            + '<path d="M204 330 C 170 300 140 310 120 330 C 150 340 180 345 204 336 Z" fill="#62B34A"/>'
            + '<circle cx="200" cy="150" r="118" fill="url(#puff)" opacity="0.55"/>'
            + "".join(seeds)
            + '<circle cx="200" cy="150" r="26" fill="#C9A45C" stroke="#8A6A34" stroke-width="5"/>'
            + '<g transform="translate(300 60) rotate(25)"><line x1="0" y1="0" x2="0" y2="40" stroke="#FFFFFF" stroke-width="4"/>'
            '<circle cx="0" cy="0" r="12" fill="#FFFFFF"/></g>')


def ladybug():
    return ('<defs>%s%s</defs>' % (_radial("shellL", "#FF7A7A", "#D4232F"), _grad("leaf", "#8EDC6A", "#3F9340"))
            + '<path d="M40 300 C 80 200 220 180 360 250 C 300 330 150 360 40 300 Z" fill="url(#leaf)" stroke="#2F7A3C" stroke-width="6"/>'
            + '<path d="M60 295 C 160 260 260 255 345 252" stroke="#2F7A3C" stroke-width="5" fill="none"/>'
            + '<ellipse cx="200" cy="126" rx="58" ry="46" fill="#2B2B3A"/>'
            + '<circle cx="178" cy="112" r="12" fill="#FFFFFF"/><circle cx="222" cy="112" r="12" fill="#FFFFFF"/>'
            + '<circle cx="180" cy="114" r="6" fill="#2B2B3A"/><circle cx="220" cy="114" r="6" fill="#2B2B3A"/>'
            + '<path d="M176 86 Q 160 50 140 44 M224 86 Q 240 50 260 44" stroke="#2B2B3A" stroke-width="7" fill="none" stroke-linecap="round"/>'
            + '<circle cx="140" cy="44" r="9" fill="#2B2B3A"/><circle cx="260" cy="44" r="9" fill="#2B2B3A"/>'
            + '<ellipse cx="200" cy="220" rx="112" ry="100" fill="url(#shellL)" stroke="#7A1420" stroke-width="8"/>'
            + '<line x1="200" y1="124" x2="200" y2="318" stroke="#7A1420" stroke-width="7"/>'
            + '<circle cx="150" cy="190" r="20" fill="#2B2B3A"/><circle cx="250" cy="190" r="20" fill="#2B2B3A"/>'
            + '<circle cx="140" cy="252" r="16" fill="#2B2B3A"/><circle cx="260" cy="252" r="16" fill="#2B2B3A"/>'
            + '<circle cx="176" cy="290" r="12" fill="#2B2B3A"/><circle cx="224" cy="290" r="12" fill="#2B2B3A"/>'
            + '<ellipse cx="150" cy="160" rx="30" ry="14" fill="#FFFFFF" opacity="0.55" transform="rotate(-30 150 160)"/>')


def watering_can():
    return ('<defs>%s%s</defs>' % (_grad("gold", "#FFE27A", "#E8A21C"), _grad("goldDark", "#F2B53A", "#B9760E"))
            + '<path d="M270 170 L 370 100 L 382 118 L 290 210 Z" fill="url(#goldDark)" stroke="#8A5A12" stroke-width="7" stroke-linejoin="round"/>'
            + '<ellipse cx="372" cy="106" rx="22" ry="30" fill="url(#gold)" stroke="#8A5A12" stroke-width="6" transform="rotate(-35 372 106)"/>'
            + '<path d="M120 150 C 90 150 60 180 60 230 C 60 280 100 300 120 300" stroke="url(#goldDark)" stroke-width="26" fill="none" stroke-linecap="round"/>'
            + '<path d="M110 140 L 300 140 L 290 330 L 120 330 Z" fill="url(#gold)" stroke="#8A5A12" stroke-width="8" stroke-linejoin="round"/>'
            + '<ellipse cx="205" cy="140" rx="95" ry="22" fill="#FFE99A" stroke="#8A5A12" stroke-width="7"/>'
            + '<path d="M130 120 C 150 60 260 60 280 120" stroke="url(#goldDark)" stroke-width="18" fill="none" stroke-linecap="round"/>'
            + '<rect x="140" y="170" width="24" height="140" rx="12" fill="#FFFFFF" opacity="0.45"/>'
            + '<circle cx="240" cy="240" r="30" fill="#FFF3B8" opacity="0.6"/>'
            + '<path d="M232 240 l8 -22 l8 22 l22 8 l-22 8 l-8 22 l-8 -22 l-22 -8 Z" fill="#FFFFFF"/>')


def acorn():
    return ('<defs>%s%s</defs>' % (_radial("nut", "#E9B46E", "#A8642C"), _grad("cap", "#9A6A3E", "#6A4222"))
            + '<ellipse cx="200" cy="240" rx="100" ry="116" fill="url(#nut)" stroke="#5C3A22" stroke-width="8"/>'
            + '<path d="M200 356 l0 20" stroke="#5C3A22" stroke-width="10" stroke-linecap="round"/>'
            + '<ellipse cx="160" cy="230" rx="22" ry="48" fill="#FFFFFF" opacity="0.3"/>'
            + '<path d="M80 180 C 80 100 320 100 320 180 C 320 210 80 210 80 180 Z" fill="url(#cap)" stroke="#4A2C16" stroke-width="8"/>'
            + "".join('<path d="M%d 150 l14 18 l14 -18" stroke="#4A2C16" stroke-width="5" fill="none" opacity="0.6"/>' % x for x in range(100, 300, 34))
            + "".join('<path d="M%d 178 l14 18 l14 -18" stroke="#4A2C16" stroke-width="5" fill="none" opacity="0.6"/>' % x for x in range(116, 290, 34))
            + '<path d="M200 112 C 198 80 214 60 236 50" stroke="#4A2C16" stroke-width="14" fill="none" stroke-linecap="round"/>'
            + '<path d="M236 50 C 280 30 320 60 300 90 C 270 100 240 80 236 50 Z" fill="#6DB45A" stroke="#2C6B31" stroke-width="6"/>')


def feather():
    return ('<defs>%s</defs>' % _grad("vane", "#F3E3C8", "#9B7A5A", "1", "1")
            + '<path d="M300 40 C 380 120 300 280 120 350 C 90 300 110 200 170 130 C 210 80 260 50 300 40 Z" fill="url(#vane)" stroke="#5C3A22" stroke-width="7"/>'
            + "".join('<path d="M%d %d l%d %d" stroke="#6E5238" stroke-width="5" opacity="0.55" stroke-linecap="round"/>' % (x, y, dx, dy)
                      for x, y, dx, dy in ((260, 90, 40, 10), (230, 130, 56, 14), (200, 170, 60, 20), (170, 210, 60, 26),
                                           (150, 250, 50, 26), (240, 100, -30, -20), (210, 140, -40, -16), (180, 180, -44, -10)))
            + '<path d="M300 40 C 260 140 180 260 90 370" stroke="#5C3A22" stroke-width="9" fill="none" stroke-linecap="round"/>'
            + '<path d="M300 40 C 262 132 196 236 120 330" stroke="#FFF6E2" stroke-width="4" fill="none" stroke-linecap="round"/>'
            + '<path d="M210 120 C 240 150 230 200 200 220" stroke="#6E5238" stroke-width="14" fill="none" opacity="0.3" stroke-linecap="round"/>')


def pine_cone():
    scales = []
    for row in range(7):
        y = 90 + row * 36
        half = 40 + 60 * (1 - abs(row - 3.6) / 4.2)
        n = 3 if row in (0, 6) else 4
        for i in range(n):
            x = 200 - half + (i + 0.5) * (2 * half / n)
            scales.append('<path d="M%.1f %.1f q 22 -10 44 0 q -6 34 -22 40 q -16 -6 -22 -40 Z" fill="url(#scale)" stroke="#4A2C16" stroke-width="5" stroke-linejoin="round"/>'
                          % (x - 22, y))
    return ('<defs>%s%s</defs>' % (_grad("scale", "#C98A4C", "#7A4A24"), _radial("aura", "#FFE9A8", "#FFE9A8", 0.7, 0))
            + '<circle cx="200" cy="210" r="190" fill="url(#aura)"/>'
            + '<ellipse cx="200" cy="220" rx="108" ry="150" fill="#6A3E1E" stroke="#4A2C16" stroke-width="8"/>'
            + "".join(reversed(scales))
            + '<path d="M200 70 C 200 50 190 40 180 30" stroke="#4A2C16" stroke-width="12" fill="none" stroke-linecap="round"/>'
            + '<path d="M150 40 l10 24 M250 40 l-10 24 M120 70 l24 12 M280 70 l-24 12" stroke="#2F7A3E" stroke-width="8" stroke-linecap="round"/>')


def spiral_shell():
    return ('<defs>%s</defs>' % _radial("shellS", "#FFE3CF", "#F29A86")
            + '<path d="M70 300 C 50 180 150 70 260 90 C 350 110 370 230 300 280 C 250 315 180 290 180 240 C 180 200 230 190 250 215" '
              'fill="url(#shellS)" stroke="#B8604E" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>'
            + '<path d="M70 300 C 120 330 240 340 300 280" fill="#F7B9A6" stroke="#B8604E" stroke-width="9" stroke-linejoin="round"/>'
            + '<path d="M250 215 C 270 240 240 262 220 250" stroke="#B8604E" stroke-width="8" fill="none" stroke-linecap="round"/>'
            + '<path d="M110 250 C 120 180 170 130 230 125" stroke="#FFFFFF" stroke-width="12" fill="none" opacity="0.5" stroke-linecap="round"/>'
            + "".join('<path d="M%d %d q 10 20 0 40" stroke="#D77A66" stroke-width="5" fill="none" opacity="0.6"/>' % (x, y)
                      for x, y in ((130, 200), (170, 160), (220, 140), (280, 150)))
            + '<circle cx="310" cy="80" r="10" fill="#FFFFFF" opacity="0.8"/>')


def sea_glass():
    return ('<defs>%s%s</defs>' % (_radial("glass", "#C9FFE9", "#2FB58E", 0.95, 0.95), _radial("glass2", "#D6F4FF", "#3E9BD6", 0.9, 0.9))
            + '<path d="M90 200 C 80 130 160 80 230 96 C 300 110 330 180 300 240 C 270 300 160 310 120 280 C 100 265 94 235 90 200 Z" fill="url(#glass)" stroke="#1E7A62" stroke-width="8"/>'
            + '<path d="M230 250 C 240 220 290 210 320 232 C 348 254 330 300 296 310 C 262 318 222 290 230 250 Z" fill="url(#glass2)" stroke="#22689A" stroke-width="7"/>'
            + '<path d="M130 170 C 140 140 180 120 210 124" stroke="#FFFFFF" stroke-width="14" fill="none" opacity="0.7" stroke-linecap="round"/>'
            + '<circle cx="262" cy="246" r="8" fill="#FFFFFF" opacity="0.8"/>'
            + '<path d="M180 200 l8 -20 l8 20 l20 8 l-20 8 l-8 20 l-8 -20 l-20 -8 Z" fill="#FFFFFF" opacity="0.8"/>')


def pearl():
    return ('<defs>%s%s%s</defs>' % (_grad("clam", "#FFB6C8", "#E0708E"), _radial("pearlG", "#FFFFFF", "#D8D2F0"), _grad("clamIn", "#FFE6EE", "#F7B9CB"))
            + '<path d="M40 250 C 40 150 360 150 360 250 C 300 300 100 300 40 250 Z" fill="url(#clamIn)" stroke="#B84C6C" stroke-width="8"/>'
            + '<path d="M40 250 C 60 360 340 360 360 250 C 300 300 100 300 40 250 Z" fill="url(#clam)" stroke="#B84C6C" stroke-width="8" stroke-linejoin="round"/>'
            + "".join('<path d="M200 330 L%d 270" stroke="#B84C6C" stroke-width="5" opacity="0.6"/>' % x for x in (90, 140, 200, 260, 310))
            + '<path d="M60 240 C 60 90 340 90 340 240 C 280 200 120 200 60 240 Z" fill="url(#clam)" stroke="#B84C6C" stroke-width="8"/>'
            + "".join('<path d="M200 110 L%d 228" stroke="#B84C6C" stroke-width="5" opacity="0.5"/>' % x for x in (100, 150, 200, 250, 300))
            + '<circle cx="200" cy="246" r="58" fill="url(#pearlG)" stroke="#A79CCB" stroke-width="6"/>'
            + '<ellipse cx="182" cy="226" rx="18" ry="12" fill="#FFFFFF"/>'
            + '<path d="M300 180 l8 -20 l8 20 l20 8 l-20 8 l-8 20 l-8 -20 l-20 -8 Z" fill="#FFFFFF"/>')


def edelweiss():
    import math
    petals = []
    for i in range(8):
        a = 360 * i / 8
        petals.append('<ellipse cx="200" cy="118" rx="34" ry="78" fill="url(#petal)" stroke="#8AA0B0" stroke-width="5" transform="rotate(%d 200 196)"/>' % a)
    return ('<defs>%s%s</defs>' % (_grad("petal", "#FFFFFF", "#DDE8EE"), _radial("heart", "#FFF3A8", "#E8C53A"))
            + '<path d="M200 260 C 196 320 210 350 200 390" stroke="#6E9A8A" stroke-width="14" fill="none" stroke-linecap="round"/>'
            + "".join(petals)
            + "".join('<circle cx="%.1f" cy="%.1f" r="16" fill="url(#heart)" stroke="#B8962A" stroke-width="4"/>' % (200 + 22 * math.cos(a), 196 + 22 * math.sin(a))
                      for a in (0, 1.3, 2.6, 3.9, 5.2))
            + '<circle cx="200" cy="196" r="16" fill="url(#heart)" stroke="#B8962A" stroke-width="4"/>')


def crystal_stone():
    return ('<defs>%s%s%s</defs>' % (_grad("c1", "#D9F3FF", "#4E9CE0", "1", "1"), _grad("c2", "#E6DBFF", "#7D63D8", "1", "1"), _grad("rockG", "#A8B6C6", "#6E7E92"))
            + '<path d="M70 330 C 60 290 110 270 150 280 L 280 270 C 330 270 350 300 330 336 Z" fill="url(#rockG)" stroke="#4E5A6A" stroke-width="8" stroke-linejoin="round"/>'
            + '<path d="M130 290 L 110 170 L 150 130 L 190 170 L 180 290 Z" fill="url(#c2)" stroke="#4A3A8A" stroke-width="7" stroke-linejoin="round"/>'
            + '<path d="M170 290 L 170 110 L 210 50 L 250 110 L 250 290 Z" fill="url(#c1)" stroke="#22609A" stroke-width="8" stroke-linejoin="round"/>'
            + '<path d="M240 290 L 260 190 L 296 160 L 320 200 L 300 290 Z" fill="url(#c1)" stroke="#22609A" stroke-width="7" stroke-linejoin="round"/>'
            + '<path d="M190 270 L 190 120 L 210 86" stroke="#FFFFFF" stroke-width="10" fill="none" opacity="0.7" stroke-linecap="round"/>'
            + '<path d="M130 260 L 124 176" stroke="#FFFFFF" stroke-width="7" fill="none" opacity="0.6" stroke-linecap="round"/>'
            + '<path d="M300 70 l8 -20 l8 20 l20 8 l-20 8 l-8 20 l-8 -20 l-20 -8 Z" fill="#FFFFFF"/>')


def compass():
    import math
    ticks = "".join('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#8A5A12" stroke-width="5" stroke-linecap="round"/>'
                    % (200 + 108 * math.cos(a), 210 + 108 * math.sin(a), 200 + 92 * math.cos(a), 210 + 92 * math.sin(a))
                    for a in [i * math.pi / 6 for i in range(12)])
    return ('<defs>%s%s</defs>' % (_grad("rim", "#FFE27A", "#C9820E"), _radial("face", "#FFFDF2", "#F2E2BC"))
            + '<rect x="180" y="42" width="40" height="40" rx="14" fill="url(#rim)" stroke="#8A5A12" stroke-width="7"/>'
            + '<circle cx="200" cy="60" r="10" fill="none" stroke="#8A5A12" stroke-width="6"/>'
            + '<circle cx="200" cy="210" r="140" fill="url(#rim)" stroke="#8A5A12" stroke-width="9"/>'
            + '<circle cx="200" cy="210" r="118" fill="url(#face)" stroke="#B07A1E" stroke-width="6"/>'
            + ticks
            + '<path d="M200 110 L 226 210 L 200 200 L 174 210 Z" fill="#E83A4A" stroke="#8A1E28" stroke-width="5" stroke-linejoin="round"/>'
            + '<path d="M200 310 L 226 210 L 200 220 L 174 210 Z" fill="#5C6E86" stroke="#2E3A4A" stroke-width="5" stroke-linejoin="round"/>'
            + '<circle cx="200" cy="210" r="14" fill="url(#rim)" stroke="#8A5A12" stroke-width="5"/>'
            + '<path d="M110 170 C 120 130 150 110 180 100" stroke="#FFFFFF" stroke-width="12" fill="none" opacity="0.6" stroke-linecap="round"/>'
            + '<path d="M120 330 c 20 -20 60 -10 70 -40 c 10 20 -10 40 -40 50 Z" fill="#8A6A4A" opacity="0.0"/>')


def firefly_jar():
    dots = "".join('<circle cx="%d" cy="%d" r="34" fill="url(#fly)"/><circle cx="%d" cy="%d" r="7" fill="#FFFBD6"/>' % (x, y, x, y)
                   for x, y in ((160, 220), (232, 190), (200, 280), (250, 270), (150, 300)))
    return ('<defs>%s%s%s</defs>' % (_radial("fly", "#FFF6A8", "#FFD36B", 0.95, 0), _grad("lid", "#C98A4C", "#7A4A24"), _radial("glassJ", "#E6F4FF", "#9CC6E6", 0.55, 0.35))
            + '<circle cx="200" cy="240" r="170" fill="url(#fly)" opacity="0.5"/>'
            + '<path d="M120 130 L 280 130 C 310 160 316 330 290 360 L 110 360 C 84 330 90 160 120 130 Z" fill="url(#glassJ)" stroke="#4E6A86" stroke-width="8" stroke-linejoin="round"/>'
            + dots
            + '<path d="M130 170 C 120 220 120 300 132 340" stroke="#FFFFFF" stroke-width="12" fill="none" opacity="0.6" stroke-linecap="round"/>'
            + '<rect x="110" y="96" width="180" height="44" rx="14" fill="url(#lid)" stroke="#4A2C16" stroke-width="7"/>'
            + '<path d="M150 96 C 150 50 250 50 250 96" stroke="#7A4A24" stroke-width="10" fill="none"/>')


def moon_lily():
    import math
    petals = []
    for i, a in enumerate((-70, -35, 0, 35, 70)):
        petals.append('<path d="M200 250 C 160 200 170 120 200 90 C 230 120 240 200 200 250 Z" fill="url(#lily)" stroke="#8E86C8" stroke-width="6" transform="rotate(%d 200 250)"/>' % a)
    return ('<defs>%s%s%s</defs>' % (_grad("lily", "#FFFFFF", "#D6CCFF"), _radial("moonG", "#FFFBE0", "#FFE9A8"), _radial("halo", "#FFFFFF", "#C9C0FF", 0.6, 0))
            + '<circle cx="200" cy="200" r="180" fill="url(#halo)"/>'
            + '<circle cx="290" cy="90" r="46" fill="url(#moonG)"/><circle cx="310" cy="78" r="40" fill="#C9C0FF" opacity="0.0"/>'
            + '<path d="M262 60 A 46 46 0 1 0 318 128 A 38 38 0 1 1 262 60 Z" fill="#FFF3B8"/>'
            + '<path d="M60 320 C 120 280 280 280 340 320 C 280 350 120 350 60 320 Z" fill="#3E8A7A" stroke="#24584E" stroke-width="6"/>'
            + "".join(petals)
            + '<circle cx="200" cy="240" r="18" fill="url(#moonG)" stroke="#C9A43A" stroke-width="4"/>')


def star_lantern():
    return ('<defs>%s%s%s</defs>' % (_radial("lightL", "#FFF6B8", "#FFC94D", 1, 0), _grad("frame", "#4A3E7A", "#2B2447"), _grad("glassL", "#FFF3B0", "#FFB84C"))
            + '<circle cx="200" cy="220" r="180" fill="url(#lightL)" opacity="0.6"/>'
            + '<path d="M200 30 C 180 30 170 50 170 64" stroke="#2B2447" stroke-width="10" fill="none"/>'
            + '<circle cx="200" cy="40" r="16" fill="none" stroke="#2B2447" stroke-width="8"/>'
            + '<path d="M130 100 L 270 100 L 250 70 L 150 70 Z" fill="url(#frame)" stroke="#1E1836" stroke-width="6" stroke-linejoin="round"/>'
            + '<rect x="130" y="100" width="140" height="200" rx="16" fill="url(#glassL)" stroke="#1E1836" stroke-width="8"/>'
            + '<path d="M200 140 l16 36 l40 4 l-30 26 l10 38 l-36 -20 l-36 20 l10 -38 l-30 -26 l40 -4 Z" fill="#FFFFFF" stroke="#FFB84C" stroke-width="4" stroke-linejoin="round"/>'
            + '<line x1="165" y1="100" x2="165" y2="300" stroke="#1E1836" stroke-width="5" opacity="0.5"/>'
            + '<line x1="235" y1="100" x2="235" y2="300" stroke="#1E1836" stroke-width="5" opacity="0.5"/>'
            + '<path d="M120 300 L 280 300 L 260 334 L 140 334 Z" fill="url(#frame)" stroke="#1E1836" stroke-width="6" stroke-linejoin="round"/>')


PICTURES = {
    1: (dandelion, ladybug, watering_can),
    2: (acorn, feather, pine_cone),
    3: (spiral_shell, sea_glass, pearl),
    4: (edelweiss, crystal_stone, compass),
    5: (firefly_jar, moon_lily, star_lantern),
}


def svg(theme, k, mini):
    body = PICTURES[theme][k - 1]()
    if mini:
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">\n'
                '<!-- Art %d of theme %d, mini picture (level button, presentation popup). Generated by make_maps.py. -->\n'
                '%s\n</svg>\n' % (k, theme, body))
    # On the map: the picture on a soft shadow, a little smaller, a few glints around it.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="320" height="320" viewBox="0 0 400 400">\n'
            '<!-- Art %d of theme %d, as it stands on the map. Generated by make_maps.py. -->\n'
            '<ellipse cx="200" cy="372" rx="150" ry="26" fill="#1E2A10" opacity="0.22"/>\n'
            '<g transform="translate(26 10) scale(0.87)">%s</g>\n'
            '<path d="M40 110 l6 -15 l6 15 l15 6 l-15 6 l-6 15 l-6 -15 l-15 -6 Z" fill="#FFFFFF" opacity="0.9"/>\n'
            '<path d="M352 250 l5 -12 l5 12 l12 5 l-12 5 l-5 12 l-5 -12 l-12 -5 Z" fill="#FFFFFF" opacity="0.85"/>\n'
            '</svg>\n' % (k, theme, body))
