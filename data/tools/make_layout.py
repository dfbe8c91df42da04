#!/usr/bin/env python3
"""Writes data/layout/*.json: where every widget of the menu and the map
scenes sits, for an upright phone (390 x 844 canvas units) and one on its side
(844 x 390). Positions are measured from the top of the canvas here, as a
designer reads a screen, and written as the anchors, pivots and offsets the
game reads (y up, from the parent's bottom left).

    python3 data/tools/make_layout.py        # from the repository's root
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layout")
CANVAS = {"path": "Canvas", "referenceResolution": [390, 844], "match": 0.5}


def top(x0, x1, y, h, dx0=0.0, dx1=0.0):
    """A band `h` high whose top is `y` below the parent's top, from fraction x0
    to x1 of the parent's width, inset by dx0 on the left and dx1 on the right."""
    return {"anchorMin": [x0, 1], "anchorMax": [x1, 1], "pivot": [0.5, 1],
            "sizeDelta": [-(dx0 + dx1), h], "anchoredPosition": [(dx0 - dx1) / 2, -y]}


def bottom(x0, x1, y, h, dx0=0.0, dx1=0.0):
    """As top(), with `y` the band's bottom above the parent's bottom."""
    return {"anchorMin": [x0, 0], "anchorMax": [x1, 0], "pivot": [0.5, 0],
            "sizeDelta": [-(dx0 + dx1), h], "anchoredPosition": [(dx0 - dx1) / 2, y]}


def box(ax, ay, w, h, x=0.0, y=0.0, pivot=None):
    """A box of w x h pinned to the point (ax, ay) of the parent (fractions, y up)."""
    return {"anchor": [ax, ay], "pivot": pivot or [ax, ay], "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def fill(left=0.0, right=0.0, top_=0.0, bottom_=0.0):
    """Stretches over the parent, inset on each side."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-(left + right), -(top_ + bottom_)], "anchoredPosition": [(left - right) / 2, (bottom_ - top_) / 2]}


def both(portrait, landscape, **extra):
    r = dict(portrait)
    if landscape is not None:
        r["landscape"] = landscape
    r.update(extra)
    return r


def grid(paths, cols, y, h, gap, x0=0.0, x1=1.0, margin=8.0):
    """Places `paths` in rows of `cols` equal cells from `y` down, each `h` high,
    `gap` apart, across fractions x0..x1 of the parent."""
    out = {}
    for i, p in enumerate(paths):
        col, row = i % cols, i // cols
        a = x0 + (x1 - x0) * col / cols
        b = x0 + (x1 - x0) * (col + 1) / cols
        out[p] = top(a, b, y + row * (h + gap), h, margin if col == 0 else gap / 2,
                     margin if col == cols - 1 else gap / 2)
    return out


def merge(portrait, landscape):
    return {p: both(portrait[p], landscape[p]) for p in portrait}


DEFAULTS = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [100, 100],
            "anchoredPosition": [0, 0]}
GEOMETRY = ("anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition")


def number(v):
    """3 decimals at most, whole numbers without a point, no -0."""
    v = round(float(v), 3)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def geometry(r):
    """Every key of a rectangle, anchor expanded and numbers rounded."""
    out = dict(DEFAULTS)
    for k, v in r.items():
        if k == "anchor":
            out["anchorMin"] = out["anchorMax"] = v
        elif k in GEOMETRY:
            out[k] = v
    return {k: [number(x) for x in out[k]] for k in GEOMETRY}


def compact(r, base=None):
    """Only the keys that differ from `base` (the defaults, or the upright
    rectangle for the sideways one); equal anchors as one "anchor"."""
    g = geometry(r)
    ref = geometry(base) if base is not None else DEFAULTS
    out = {}
    if base is None and g["anchorMin"] == g["anchorMax"]:
        if g["anchorMin"] != DEFAULTS["anchorMin"]:
            out["anchor"] = g["anchorMin"]
    else:
        for k in ("anchorMin", "anchorMax"):
            if g[k] != ref[k]:
                out[k] = g[k]
    for k in ("pivot", "sizeDelta", "anchoredPosition"):
        if g[k] != ref[k]:
            out[k] = g[k]
    return out


def compact_rect(r):
    out = compact(r)
    if "landscape" in r:
        land = compact(r["landscape"], r)
        if land:
            out["landscape"] = land
    for k, v in r.items():
        if k not in GEOMETRY and k not in ("anchor", "landscape"):
            out[k] = v
    return out


def compact_group(g):
    out = dict(g)
    if "childRects" in g:
        out["childRects"] = {k: compact(v) for k, v in g["childRects"].items()}
    return out


def write(name, doc):
    """One entry a line, so a change to a widget is a change to its line."""
    doc = dict(doc)
    if "rects" in doc:
        doc["rects"] = {k: compact_rect(v) for k, v in doc["rects"].items()}
    if "groups" in doc:
        doc["groups"] = {k: compact_group(v) for k, v in doc["groups"].items()}
    lines = ["{"]
    sections = [k for k in ("canvases", "rects", "groups") if k in doc]
    for si, key in enumerate(sections):
        value = doc[key]
        end = "," if si < len(sections) - 1 else ""
        if isinstance(value, list):
            lines.append(' "%s": [' % key)
            lines += ["  " + json.dumps(v) + ("," if i < len(value) - 1 else "") for i, v in enumerate(value)]
            lines.append(" ]" + end)
        else:
            lines.append(' "%s": {' % key)
            items = list(value.items())
            lines += ["  %s: %s%s" % (json.dumps(k), json.dumps(v, separators=(",", ":")), "," if i < len(items) - 1 else "")
                      for i, (k, v) in enumerate(items)]
            lines.append(" }" + end)
    lines.append("}")
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- the menu's home tab

def menu_home():
    home = "Canvas/MainMenuPanel/"
    rects = {
        home + "TopBarAvatar": box(0, 1, 52, 52, 8, -6),
        home + "CharacterName": both(box(0, 1, 150, 26, 68, -8), None, align="left", fontSize=18),
        home + "CoinsText": both(box(1, 1, 120, 24, -8, -6), None, align="right", fontSize=18),
        home + "MedKitsText": both(box(1, 1, 120, 24, -8, -34), None, align="right", fontSize=16),
        # The daily reward stays on the canvas over every tab: its corner of the
        # row above the tab bar is kept free on every screen.
        "Canvas/DailyRewardPanel": both(box(0, 0, 84, 64, 6, 82), box(0, 0, 300, 48, 8, 60)),
        "Canvas/DailyRewardPanel/MessageText": both(box(0.5, 1, 84, 16, 0, 0), box(0, 0.5, 190, 44, 108, 0), fontSize=11),
        "Canvas/DailyRewardPanel/ClaimBtn": both(box(0.5, 0, 84, 46, 0, 0), box(0, 0.5, 100, 44, 0, 0)),
    }
    buttons = ["FreeCoinsBtn", "ProfileBtn", "SettingsBtn", "LeaderboardBtn", "AchievementsBtn",
               "RateUsBtn", "PrivacyBtn", "MoreGamesBtn", "StoreBtn", "OutfitsBtn"]
    rects.update(merge(grid([home + b for b in buttons], 2, 130, 46, 12),
                       grid([home + b for b in buttons], 5, 112, 40, 8)))
    # The promotion's items and the strip of the maker's games, one cell each.
    promo = [home + "PromotionPanel/Item%d" % i for i in range(3)]
    stars = [home + "PromotionPanel/Star%d" % i for i in range(3)]
    games = [home + "MoreGames/Game%d" % i for i in range(3)]
    rects[home + "PromotionPanel"] = both(top(0, 1, 430, 120), top(0, 0.5, 206, 62))
    rects[home + "MoreGames"] = both(top(0, 1, 560, 80), top(0.5, 1, 206, 62))
    rects.update(merge(grid(promo, 3, 40, 80, 16), grid(promo, 3, 16, 46, 10)))
    rects.update(merge(grid(stars, 3, 0, 32, 40), grid(stars, 3, 0, 14, 60)))
    rects.update(merge(grid(games, 3, 4, 72, 20, 0.1, 0.9), grid(games, 3, 4, 54, 16, 0.15, 0.85)))
    rects["Canvas/BtnStart"] = both(box(0.5, 0, 200, 64, 0, 82), box(1, 0, 180, 48, -8, 60),
                                    fontSize=28)
    nav = ["Canvas/NavBar/" + b for b in ["HomeBtn", "GunsBtn", "MapBtn", "LevelsBtn"]]
    rects["Canvas/NavBar"] = both(bottom(0, 1, 0, 64), bottom(0, 1, 0, 52))
    rects.update(merge(grid(nav, 4, 6, 52, 8), grid(nav, 4, 4, 44, 8)))
    # Notices and the loading display sit over the middle of the screen.
    rects["Canvas/RewardedComplete"] = both(box(0.5, 0.5, 300, 60), None, fontSize=22)
    rects["Canvas/RewardedUnavailable"] = both(box(0.5, 0.5, 300, 60), None, fontSize=22)
    for dialog in ["Canvas/LoadingDialog", "Canvas/TDMLobby/LoadingDialogueTDM"]:
        rects[dialog] = backdrop()
        rects[dialog + "/LoadingBar"] = box(0.5, 0.5, 300, 20, 0, -20)
        rects[dialog + "/LoadingText"] = box(0.5, 0.5, 300, 30, 0, 16)
    rects["Canvas/UIBlocker"] = fill()
    write("menu_home", {"canvases": [CANVAS], "rects": rects})


SHADE = [0.05, 0.07, 0.1, 0.92]  # a panel over the screen behind it


def backdrop(**extra):
    r = fill()
    r["backdrop"] = SHADE
    r.update(extra)
    return r


def column(paths, y, h, gap, w, cx=0.5):
    """Boxes `w` wide centred on fraction cx of the parent, from `y` down."""
    return {p: top(cx, cx, y + i * (h + gap), h, -w / 2, -w / 2) for i, p in enumerate(paths)}


def dialog(panel, texts, buttons, portrait_w=340, landscape_w=560, text_h=34, button_h=48, font=None):
    """A panel over the whole screen with its texts and a row of buttons in a
    box in the middle."""
    rects = {panel: backdrop()}
    n = len(texts)
    height = n * (text_h + 6) + 14 + button_h
    for orient, width in (("p", portrait_w), ("l", landscape_w)):
        y0 = -height / 2
        for i, t in enumerate(texts):
            r = box(0.5, 0.5, width, text_h, 0, -(y0 + i * (text_h + 6)), [0.5, 1])
            rects.setdefault(t, {}).setdefault(orient, r)
        by = -(y0 + n * (text_h + 6) + 14)
        k = len(buttons)
        bw = (width - (k - 1) * 12) / max(k, 1)
        for i, b in enumerate(buttons):
            x = -width / 2 + i * (bw + 12) + bw / 2
            rects.setdefault(b, {}).setdefault(orient, box(0.5, 0.5, bw, button_h, x, by, [0.5, 1]))
    out = {}
    for path, r in rects.items():
        if "p" in r:
            extra = {"fontSize": font} if font and path in texts else {}
            out[path] = both(r["p"], r["l"], **extra)
        else:
            out[path] = r
    return out


# ---------------------------------------------------------------- menu tabs

def menu_settings():
    s = "Canvas/SettingsPanel/"
    rects = {"Canvas/SettingsPanel": backdrop()}
    rects[s + "SensitivitySlider"] = both(top(0.1, 0.9, 110, 40), top(0.05, 0.95, 30, 40))
    p_rows = [["Music", "Sound"], ["RateBtn", "MoreBtn"], ["PrivacyBtn", "QuitBtn"], ["NewGameBtn", "ExitBtn"]]
    l_rows = [["Music", "Sound", "NewGameBtn"], ["RateBtn", "MoreBtn", "PrivacyBtn"], ["QuitBtn", "ExitBtn"]]
    portrait, landscape = {}, {}
    for i, row in enumerate(p_rows):
        portrait.update(grid([s + b for b in row], 2, 176 + i * 64, 50, 14))
    for i, row in enumerate(l_rows):
        landscape.update(grid([s + b for b in row], 3, 90 + i * 58, 46, 14, 0, 1 if len(row) == 3 else 0.67))
    rects.update(merge(portrait, landscape))
    write("menu_settings", {"rects": rects})


def menu_profile():
    p = "Canvas/ProfileViewPanel/"
    rects = {
        p + "PlayerAvatar": both(box(0, 1, 80, 80, 8, -12), box(0, 1, 64, 64, 8, -8)),
        p + "ProfileCountry": both(box(0, 1, 48, 32, 96, -12), box(0, 1, 40, 28, 80, -8)),
        p + "PlayerNameText": both(box(0, 1, 200, 28, 150, -14), box(0, 1, 200, 28, 128, -8), align="left", fontSize=20),
        p + "PlayerRank": both(box(0, 1, 200, 24, 96, -60), box(0, 1, 200, 22, 80, -44), align="left"),
        p + "PlayerNameInput": both(top(0, 0.65, 104, 44, 8, 6), top(0, 0.33, 80, 40, 8, 6)),
        p + "SaveBtn": both(top(0.65, 1, 104, 44, 6, 8), top(0.33, 0.5, 80, 40, 6, 8)),
    }
    stats = ["HeadshotText", "EnemiesKilledText", "TDMGameWins", "TDMGameLoose", "WinLooseRatio", "MaxKillStreak",
             "PlayerDeaths", "CoinsText", "HighScore"]
    rects.update(merge(grid([p + t for t in stats], 2, 160, 26, 6), grid([p + t for t in stats], 2, 120, 20, 3, 0, 0.5)))
    row = [p + b for b in ["AvatarBtn", "CountryBtn", "PlayBtn"]]
    rects.update(merge(grid(row, 3, 322, 46, 10), grid(row, 3, 236, 38, 10, 0, 0.5)))
    for panel, cell, gap in (("AvatarPanel", [64, 64], 8), ("CountryPanel", [48, 32], 6)):
        rects[p + panel] = both(top(0, 1, 380, 214, 8, 8), top(0.5, 1, 8, 208, 8, 8))
    rects[p + "Card"] = both(top(0, 1, 604, 80, 8, 8), top(0.5, 1, 218, 56, 8, 8))
    rects[p + "Card/DoneBtn"] = box(0.5, 0.5, 160, 44)
    groups = {
        p + "AvatarPanel": {"kind": "grid", "cellSize": [64, 64], "spacing": [8, 8],
                            "childRects": {"Image": fill(4, 4, 4, 4), "Highlight": fill()}},
        p + "CountryPanel": {"kind": "grid", "cellSize": [48, 32], "spacing": [6, 6]},
    }
    write("menu_profile", {"rects": rects, "groups": groups})


def menu_guns():
    g = "Canvas/GunPanel/"
    rects = {
        g + "GunName": both(top(0, 1, 12, 34, 60, 60), top(0, 0.5, 8, 30, 60, 60), fontSize=24),
        g + "CoinsText": both(box(1, 1, 100, 24, -8, -16), box(1, 1, 120, 24, -8, -8), align="right"),
        g + "PrevBtn": both(box(0, 1, 52, 52, 8, -150), box(0, 1, 48, 48, 8, -110)),
        g + "NextBtn": both(box(1, 1, 52, 52, -8, -150), box(0.5, 1, 48, 48, -8, -110, [1, 1])),
        g + "GunPrice": both(top(0, 1, 400, 28), top(0.5, 1, 112, 26), fontSize=20),
        g + "NotEnoughCoins": both(top(0, 1, 622, 30), top(0, 0.5, 236, 26)),
    }
    bars = [g + b for b in ["GripBar", "DamageBar", "AccuracyBar"]]
    rects.update(merge({b: top(0.2, 0.9, 300 + i * 32, 18) for i, b in enumerate(bars)},
                       {b: top(0.6, 0.95, 40 + i * 24, 14) for i, b in enumerate(bars)}))
    rects[g + "Guns"] = both(top(0, 1, 436, 104, 8, 8), top(0.5, 1, 146, 92, 8, 8))
    row = [g + "BuyBtn", g + "SelectBtn"]
    rects.update(merge(grid(row, 2, 560, 50, 14, 0.1, 0.9), grid(row, 2, 186, 44, 12, 0, 0.5)))
    groups = {g + "Guns": {"kind": "grid", "cellSize": [86, 44], "spacing": [6, 8], "columns": 4}}
    write("menu_guns", {"rects": rects, "groups": groups})


def menu_levels():
    m = "Canvas/MapPanel/"
    rects = {
        m + "Modes": both(top(0, 1, 12, 192, 8, 8), top(0, 1, 8, 124, 8, 8)),
        m + "Maps": both(top(0, 1, 220, 196, 8, 8), top(0, 1, 140, 96, 8, 8)),
    }
    lock = box(1, 1, 22, 22, -4, -4)
    groups = {
        m + "Modes": {"kind": "grid", "cellSize": [176, 56], "spacing": [10, 10],
                      "childRects": {"Selector": fill(), "Lock": lock}},
        m + "Maps": {"kind": "grid", "cellSize": [176, 92], "spacing": [10, 10],
                     "childRects": {"Selector": fill(), "Lock": lock}},
    }
    rects.update(dialog(m + "PopUPMode", [m + "PopUPMode/Description"], [m + "PopUPMode/OkBtn"]))
    rects.update(dialog(m + "PopUPMap", [m + "PopUPMap/Description"], [m + "PopUPMap/YesBtn", m + "PopUPMap/NoBtn"]))
    rects.update(dialog(m + "InsufficientPanel", [m + "InsufficientPanel/Text"], [m + "InsufficientPanel/OkBtn"]))
    lv = "Canvas/LevelPanel/"
    rects[lv + "ScrollPrev"] = both(box(0.5, 1, 140, 44, 0, -8), top(0.75, 1, 8, 48, 8, 8))
    rects[lv + "LevelScrollView"] = both(top(0, 1, 60, 560, 8, 8), top(0, 0.75, 8, 262, 8, 8))
    rects[lv + "LevelScrollView/Scrollbar"] = {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                               "sizeDelta": [12, 0]}
    rects[lv + "LevelScrollView/Levels"] = fill(0, 16, 0, 0)
    row = [lv + "ScrollNext", lv + "PlayBtn"]
    rects.update(merge(grid(row, 2, 628, 52, 16), {row[0]: top(0.75, 1, 64, 48, 8, 8), row[1]: top(0.75, 1, 120, 52, 8, 8)}))
    groups[lv + "LevelScrollView/Levels"] = {
        "kind": "grid", "cellSize": [76, 64], "spacing": [10, 10], "padding": [0, 0, 4, 4], "clip": True,
        "scrollbar": lv + "LevelScrollView/Scrollbar",
        "childRects": {"Lock": box(1, 1, 20, 20, -3, -3), "Label": fill(4, 4, 4, 4), "Highlight": fill()}}
    write("menu_levels", {"rects": rects, "groups": groups})


def menu_lobby():
    l = "Canvas/TDMLobby/"
    rects = {"Canvas/TDMLobby": backdrop(),
             l + "TeamA": both(top(0, 1, 60, 260, 8, 8), top(0, 0.5, 40, 240, 8, 8)),
             l + "TeamB": both(top(0, 1, 340, 260, 8, 8), top(0.5, 1, 40, 240, 8, 8)),
             l + "CountDownText": both(top(0, 1, 12, 40), top(0, 1, 4, 32), fontSize=28)}
    row = {"Avatar": box(0, 0.5, 48, 48, 6, 0), "Name": fill(60, 60, 4, 4), "Flag": box(1, 0.5, 44, 30, -6, 0)}
    groups = {l + t: {"kind": "vertical", "cellSize": [0, 56], "spacing": [0, 6], "childRects": row}
              for t in ("TeamA", "TeamB")}
    write("menu_lobby", {"rects": rects, "groups": groups})


def menu_outfits():
    o = "Canvas/OutfitPanel/"
    rects = {
        o + "Categories": both(top(0, 1, 8, 100, 8, 8), top(0, 0.5, 8, 100, 8, 8)),
        o + "PrevBtn": both(box(0, 1, 52, 52, 8, -200), box(0, 1, 48, 48, 8, -150)),
        o + "NextBtn": both(box(1, 1, 52, 52, -8, -200), box(0.5, 1, 48, 48, -8, -150, [1, 1])),
        o + "SubCategoryLayout": both(top(0, 1, 340, 64, 8, 8), top(0.5, 1, 8, 64, 8, 8)),
        o + "ColourLayout": both(top(0, 1, 410, 44, 8, 8), top(0.5, 1, 78, 44, 8, 8)),
        o + "PriceTag": both(top(0, 1, 566, 28), top(0.5, 1, 216, 24)),
    }
    texts = [o + t for t in ["GadgetName", "GadgetLevel", "GadgetDetails", "GadgetInfo"]]
    rects.update(merge({t: top(0, 1, 460 + i * 26, 24, 8, 8) for i, t in enumerate(texts)},
                       {t: top(0.5, 1, 126 + i * 22, 22, 8, 8) for i, t in enumerate(texts)}))
    row = [o + b for b in ["BuyBtn", "EquipBtn", "BackBtn"]]
    rects.update(merge(grid(row, 3, 604, 50, 12), grid(row, 3, 244, 40, 10, 0.5, 0.77)))
    groups = {
        o + "Categories": {"kind": "grid", "cellSize": [90, 44], "spacing": [6, 6], "columns": 4},
        o + "SubCategoryLayout": {"kind": "horizontal", "cellSize": [64, 56], "spacing": [8, 0], "clip": True},
        o + "ColourLayout": {"kind": "horizontal", "cellSize": [40, 40], "spacing": [8, 0], "clip": True},
    }
    write("menu_outfits", {"rects": rects, "groups": groups})


def menu_store():
    st = "Store/StorePanel/"
    rects = {"Store/StorePanel": backdrop()}
    main = [st + b for b in ["CoinsBtn", "DiamondsBtn", "ShopBtn", "BackBtn"]]
    rects.update(merge(column(main, 200, 56, 16, 260), grid(main, 4, 150, 56, 14)))
    for page in ("CoinsBuyPanel", "DiamondsBuyPanel"):
        rects.update(dialog(st + page, [], [st + page + "/WatchVideoBtn", st + page + "/LaterBtn"]))
    sh = st + "ShopPanel/"
    rects[st + "ShopPanel"] = backdrop()
    rects[sh + "Tabs"] = both(top(0, 1, 12, 50, 8, 8), top(0, 1, 8, 46, 8, 8))
    rects[sh + "Pages"] = both(fill(8, 8, 72, 80), fill(8, 8, 62, 64))
    rects[sh + "BackBtn"] = both(box(0.5, 0, 200, 52, 0, 16), box(0.5, 0, 200, 46, 0, 10))
    for tab in ("Guns", "Grenades", "Maps"):
        rects[sh + "Tabs/" + tab + "/Highlight"] = fill()
    groups = {sh + "Tabs": {"kind": "horizontal", "cellSize": [118, 0], "spacing": [8, 0]}}
    for note in ("SuccessCoins", "SuccessDiamonds", "SuccessDoubleReward", "SuccessHealthReward", "VideoUnavailable"):
        rects["Store/" + note] = both(box(0.5, 0.5, 320, 60), None, fontSize=22)
    canvases = [{"path": "Store", "referenceResolution": [390, 844], "match": 0.5}]
    write("menu_store", {"canvases": canvases, "rects": rects, "groups": groups})


def menu_popups():
    d = "Canvas/PopUps/Dialog/"
    rects = {"Canvas/PopUpShade": backdrop(), "Canvas/PopUps": fill()}
    rects.update(dialog("Canvas/PopUps/Dialog", [d + "Heading", d + "Description"], [d + "YesBtn", d + "NoBtn"]))
    rects["Canvas/PopUps/Dialog"] = fill()
    write("menu_popups", {"rects": rects})


def results(panel, texts, buttons, cols=(2, 3), width=(340, 600), text_h=(30, 26), button_h=(50, 44), images=()):
    """A panel over the screen: its texts one under another, then its buttons
    in rows of cols[0] (upright) or cols[1] (on its side), the lot centred."""
    rects = {panel: backdrop()}
    per = {}
    for o in (0, 1):
        w, th, bh, c = width[o], text_h[o], button_h[o], cols[o]
        rows = (len(buttons) + c - 1) // c
        height = len(images) * 70 + len(texts) * (th + 4) + 12 + rows * (bh + 10)
        y = -height / 2
        for img in images:
            per.setdefault(img, [None, None])[o] = box(0.5, 0.5, w, 64, 0, -y, [0.5, 1])
            y += 70
        for t in texts:
            per.setdefault(t, [None, None])[o] = box(0.5, 0.5, w, th, 0, -y, [0.5, 1])
            y += th + 4
        y += 12
        bw = (w - (c - 1) * 12) / c
        for i, b in enumerate(buttons):
            col, row = i % c, i // c
            in_row = min(c, len(buttons) - row * c)
            x0 = -(in_row * bw + (in_row - 1) * 12) / 2
            per.setdefault(b, [None, None])[o] = box(0.5, 0.5, bw, bh, x0 + col * (bw + 12) + bw / 2,
                                                     -(y + row * (bh + 10)), [0.5, 1])
    for path, (pr, lr) in per.items():
        rects[path] = both(pr, lr)
    return rects


# ---------------------------------------------------------------- the map scenes

def map_hud():
    h = "Canvas/HUD/"
    rects = {
        "Canvas/TouchControls": fill(),
        # Top left: health and the counts.
        h + "HealthBar": both(box(0, 1, 120, 16, 10, -10), box(0, 1, 200, 16, 10, -10)),
        h + "CountPanel": box(0, 1, 120, 22, 10, -30),
        h + "CountPanel/ObjCount": both(fill(), None, align="left", fontSize=16),
        h + "LevelPanel": box(0, 1, 120, 20, 10, -54),
        h + "LevelPanel/LevelNumber": both(fill(), None, align="left"),
        # Top centre: the clocks and the deathmatch score.
        h + "TimerPanel": box(0.5, 1, 120, 30, 0, -8),
        h + "TimerPanel/TimeTextPanel": fill(),
        h + "TimerPanel/TimeTextPanel/TimeText": both(fill(), None, fontSize=22),
        h + "TDMScore": box(0.5, 1, 200, 54, 0, -40),
        h + "TDMScore/PlayerPoints": both(box(0, 1, 96, 28), None, fontSize=20),
        h + "TDMScore/EnemyPoints": both(box(1, 1, 96, 28), None, fontSize=20),
        h + "TDMScore/CurrentStatus": box(0.5, 0, 200, 24),
        h + "StartTimePanel": box(0.5, 0.5, 160, 110, 0, 60),
        h + "StartTimePanel/StartTimeText": both(fill(), None, fontSize=72),
        h + "BombPanel": box(0.5, 1, 260, 26, 0, -98),
        h + "BombPanel/BombText": fill(),
        h + "BombFillBar": box(0.5, 0.5, 200, 16, 0, -70),
        h + "BombFillBar/BombFiller": fill(),
        h + "HeadShotImage": box(0.5, 0.5, 140, 56, 0, 150),
        h + "KillShotImage": box(0.5, 0.5, 140, 56, 0, 150),
        # The zoom control of a sniper level: on the right under the switches,
        # on the left above the stick on a phone on its side.
        h + "SniperZoom": both(box(1, 0.5, 72, 72, -12, 40, [1, 0.5]), box(0, 0.5, 64, 64, 12, 40, [0, 0.5]), place=True),
        h + "SniperZoom/ZoomHint": both(fill(), None, fontSize=11),
        h + "CrossHair": box(0.5, 0.5, 36, 36),
        # Top right: pause, the two switches, and the kill feed under them.
        h + "PauseButton": box(1, 1, 48, 48, -8, -8),
        h + "AutoFire": both(box(1, 1, 48, 40, -8, -62), box(1, 1, 56, 40, -64, -12)),
        h + "AimAssist": both(box(1, 1, 48, 40, -8, -108), box(1, 1, 56, 40, -126, -12)),
        h + "KillFeed": fill(),
        # Upright, the feed goes under the deathmatch's score, which has the
        # top centre; on its side, it has room to the right of the score.
        h + "KillFeed/KillFeedPanel": both(box(1, 1, 220, 116, -62, -104), box(1, 1, 260, 120, -8, -60)),
        # The player's own kills: above the crosshair upright; on its side, where
        # the top has no room, the list goes low between the thumbs.
        h + "KillFeed/LocalKillPanel": both(box(0.5, 0.5, 300, 90, 0, 150), box(0.5, 0.5, 300, 90, 0, -95)),
        h + "KillFeed/LocalKillIndividual": both(box(0.5, 0.5, 300, 30, 0, 90), box(0.5, 0.5, 300, 30, 0, 60)),
        h + "KillFeed/LocalKillIndividual/Label": fill(0, 30, 0, 0),
        h + "KillFeed/LocalKillIndividual/Headshot": box(1, 0.5, 26, 26),
        # Bottom right, above the thumb that fires (the page draws the fire
        # button and the stick itself): the medkit and the grenade count.
        h + "MedKitButton": both(box(1, 0, 64, 64, -12, 200), box(1, 0, 56, 56, -12, 150)),
        h + "MedKitButton/MedkitCount": box(1, 0, 28, 20),
        h + "GrenadeButton": both(box(1, 0, 64, 64, -86, 200), box(1, 0, 56, 56, -78, 150)),
        h + "GrenadeButton/GrenadeCount": box(1, 0, 28, 20),
        # The places of the controls the page draws itself: the stick's rest
        # bottom left, the fire button (or the grenade's throw) bottom right,
        # the weapon switch beside it.
        h + "Joystick": both(box(0, 0, 140, 140, 28, 56, [0, 0]), box(0, 0, 120, 120, 40, 30, [0, 0]), place=True),
        h + "ShootingControls": fill(),
        h + "ShootingControls/FireButton": both(box(1, 0, 100, 100, -24, 48), box(1, 0, 92, 92, -28, 36), place=True),
        h + "ShootingControls/FireGrenadeButton": both(box(1, 0, 100, 100, -24, 48), box(1, 0, 92, 92, -28, 36),
                                                       place=True),
        h + "ShootingControls/GrenadeSelectButton": both(box(1, 0, 60, 60, -140, 40), box(1, 0, 56, 56, -132, 30),
                                                         place=True),
        # The first mission's tutorial: a frame round the control of each step
        # (the look area, the stick, the fire button), and what to do above
        # the objective window, which stays up behind the tutorial.
        "Canvas/Tutorial": fill(),
        "Canvas/Tutorial/LookPanel": {"anchorMin": [0.5, 0.12], "anchorMax": [1, 0.88], "sizeDelta": [-8, 0],
                                      "anchoredPosition": [-4, 0]},
        "Canvas/Tutorial/MovePanel": both(box(0, 0, 180, 180, 8, 36, [0, 0]), box(0, 0, 160, 160, 20, 10, [0, 0])),
        "Canvas/Tutorial/FirePanel": both(box(1, 0, 130, 130, -9, 33, [1, 0]), box(1, 0, 120, 120, -14, 22, [1, 0])),
    }
    for step in ("Look", "Move", "Fire"):
        rects["Canvas/Tutorial/" + step + "Instruction"] = both(box(0.5, 1, 340, 56, 0, -150), box(0.5, 1, 520, 40, 0, -14),
                                                              fontSize=20)
    groups = {
        h + "KillFeed/KillFeedPanel": {
            # A row: who, with what, whom along the top; the message ("Enemy
            # Down!") under them.
            "kind": "vertical", "cellSize": [0, 36], "spacing": [0, 4], "clip": True,
            "childRects": {"Killer": {"anchorMin": [0, 0.4], "anchorMax": [0.4, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                           "Weapon": box(0.5, 0.7, 30, 18, -8, 0),
                           "Headshot": box(0.5, 0.7, 14, 14, 16, 0),
                           "Victim": {"anchorMin": [0.6, 0.4], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [0, 0]},
                           "Message": {"anchorMin": [0, 0], "anchorMax": [1, 0.4], "sizeDelta": [0, 0]}}},
        h + "KillFeed/LocalKillPanel": {"kind": "vertical", "cellSize": [0, 26], "spacing": [0, 4], "clip": True},
    }
    write("map_hud", {"canvases": [CANVAS], "rects": rects, "groups": groups})


def map_objective():
    d = "Canvas/MissionDialogue/"
    texts = [d + t for t in ["MissionLevelText", "MissionText", "MissionTextTwo", "MissionTextThree"]]
    rects = results("Canvas/MissionDialogue", texts, [d + "CloseButton"], cols=(1, 1), width=(340, 520),
                    images=[d + "MissionImage"])
    rects[texts[0]]["fontSize"] = 22
    e = "Canvas/EndTimes/"
    rects["Canvas/EndTimes"] = fill()
    for name, y in (("PauseTimeRemaining", 0), ("PauseTimeRemainingOther", 28), ("WinTimeElapsed", 0),
                    ("LoseTimeElapsed", 28)):
        rects[e + name] = both(box(0.5, 1, 300, 26, 0, -60 - y), box(0.5, 1, 300, 24, 0, -8 - y))
    m = "Canvas/MedKitPanel/"
    rects.update(dialog("Canvas/MedKitPanel", [], [m + "WatchVideo", m + "Close"]))
    g = "Canvas/GrenadPackPanel/"
    rects.update(dialog("Canvas/GrenadPackPanel", [], [g + "Yes", g + "No"]))
    write("map_objective", {"rects": rects})


def map_panels():
    rects = {}
    stats = ["Kills", "Headshots", "Reward", "Mode"]
    w = "Canvas/GameWinPanel/"
    rects.update(results("Canvas/GameWinPanel", [w + t for t in stats + ["LevelReward"]],
                         [w + b for b in ["NextLevel", "DoubleReward", "RewardedCoins", "Restart", "Home"]]))
    l = "Canvas/GameLoosePanel/"
    rects.update(results("Canvas/GameLoosePanel", [l + t for t in stats + ["LevelReward"]],
                         [l + b for b in ["Restart", "Home"]]))
    p = "Canvas/PausePanel/"
    rects.update(results("Canvas/PausePanel", [p + t for t in stats], [p + b for b in ["Resume", "Restart", "Home"]],
                         cols=(1, 3)))
    t = "Canvas/PausePanelTDM/"
    rects.update(results("Canvas/PausePanelTDM", [t + x for x in ["PlayerPoints", "EnemyPoints", "Headshots"]],
                         [t + b for b in ["Resume", "Restart", "Home"]], cols=(1, 3)))
    r = "Canvas/RewardPanel/"
    rects.update(results("Canvas/RewardPanel", [r + "RewardText"], [], images=[r + "Rewards", r + "Guns"]))
    for i in range(5):
        rects[r + "Rewards/Reward%d" % i] = box(0.5, 0.5, 64, 64)
    for i in range(8):
        rects[r + "Guns/Gun%d" % i] = box(0.5, 0.5, 160, 64)
    ld = "Canvas/LoadingDailog"
    rects[ld] = backdrop()
    rects[ld + "/LoadingBar"] = box(0.5, 0.5, 300, 20, 0, -20)
    rects[ld + "/LoadingText"] = box(0.5, 0.5, 300, 30, 0, 16)
    write("map_panels", {"rects": rects})


def map_tdm():
    rects = {}
    groups = {}
    row = {"Flag": box(0, 0.5, 30, 20, 2, 0), "Name": fill(36, 70, 0, 0),
           "Kills": box(1, 0.5, 32, 22, -36, 0), "Deaths": box(1, 0.5, 32, 22, -2, 0)}
    for panel, buttons in (("TDMWinPanel", ["NextLevel", "DoubleReward", "Restart", "Home"]),
                           ("TDMLosePanel", ["Restart", "Home"])):
        c = "Canvas/" + panel + "/"
        rects["Canvas/" + panel] = backdrop()
        rects[c + "PlayerPoints"] = both(top(0, 0.5, 10, 34), top(0, 0.25, 6, 30), fontSize=26)
        rects[c + "EnemyPoints"] = both(top(0.5, 1, 10, 34), top(0.25, 0.5, 6, 30), fontSize=26)
        rects[c + "Headshots"] = both(top(0, 0.5, 48, 22), top(0.5, 0.75, 6, 30))
        rects[c + "MaxKillStreak"] = both(top(0.5, 1, 48, 22), top(0.75, 1, 6, 30))
        rects[c + "TeamA"] = both(top(0, 0.5, 80, 4 * 30, 8, 4), top(0, 0.5, 44, 4 * 30, 8, 4))
        rects[c + "TeamB"] = both(top(0.5, 1, 80, 4 * 30, 4, 8), top(0.5, 1, 44, 4 * 30, 4, 8))
        rects[c + "TeamATotalKills"] = both(top(0, 0.5, 206, 24), top(0, 0.5, 168, 22))
        rects[c + "TeamBTotalKills"] = both(top(0.5, 1, 206, 24), top(0.5, 1, 168, 22))
        rects[c + "BestPlayer"] = both(top(0.15, 0.85, 240, 30), top(0.25, 0.75, 194, 28))
        for k, v in row.items():
            rects[c + "BestPlayer/" + k] = v
        if panel == "TDMWinPanel":
            rects[c + "BattleRewards"] = both(top(0, 1, 276, 26), top(0, 1, 224, 24))
        for team in ("TeamA", "TeamB"):
            groups[c + team] = {"kind": "vertical", "cellSize": [0, 26], "spacing": [0, 4], "childRects": row}
        bs = [c + b for b in buttons]
        rects.update(merge(grid(bs, 2, 320, 50, 12), grid(bs, 4, 262, 44, 12)))
    write("map_tdm", {"rects": rects, "groups": groups})


def main():
    map_hud()
    map_objective()
    map_panels()
    map_tdm()
    menu_home()
    menu_settings()
    menu_profile()
    menu_guns()
    menu_levels()
    menu_lobby()
    menu_outfits()
    menu_store()
    menu_popups()


if __name__ == "__main__":
    main()
