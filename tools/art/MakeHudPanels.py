#!/usr/bin/env python3
"""Writes the templates of the in-game interface and the result, heart, pause and
coin panels (assets/prefabs/ui/*.json). Run it after changing a layout here; the
templates are what the game loads. Positions are canvas units of the 1080 x 1920
portrait reference screen."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs", "ui")

CREAM, BROWN, WHITE = "#fff6e0", "#4a2a12", "#ffffff"
GOLD = "#ffd84d"


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    c = {"$type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def full():
    return rt((0, 0), (0, 0), (0, 0), (1, 1))


def img(sprite, color=None, kind=None, raycast=None, **extra):
    c = {"$type": "UIImage", "sprite": sprite}
    if color:
        c["color"] = color
    if kind is not None:
        c["imageType"] = kind
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def label(text, size, color=WHITE, outline=None, width=0, **extra):
    c = {"$type": "UILabel", "text": text, "fontSize": size, "color": color, "autoSize": True,
         "minFontSize": max(18, int(size * 0.55)), "wrap": extra.pop("wrap", False)}
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width or 4
    c.update(extra)
    return c


def loc(key):
    return {"$type": "LocalizationText", "_id": key}


def button(target, method):
    return {"$type": "Button", "onClick": [{"target": target, "method": method}]}


def obj(name, components, children=None, active=None, **extra):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    o.update(extra)
    return o


def text(name, pos, size, content, fsize, color=WHITE, outline=None, key=None, amin=(0.5, 0.5), **extra):
    comps = [rt(pos, size, amin), label(content, fsize, color, outline, **extra)]
    if key:
        comps.append(loc(key))
    return obj(name, comps)


def big_button(name, pos, size, sprite, target, method, caption, key, icon=None, outline="#1f5410", active=None, fsize=64):
    kids = []
    if icon:
        kids.append(obj("Icon", [rt((-size[0] / 2 + 90, 8), (96, 96)), img(icon, raycast=False, preserveAspect=True)]))
        kids.append(obj("Label", [rt((45, 10), (size[0] - 200, size[1] - 40)), label(caption, fsize, WHITE, outline)] + ([loc(key)] if key else [])))
    else:
        kids.append(obj("Label", [rt((0, 10), (size[0] - 60, size[1] - 40)), label(caption, fsize, WHITE, outline)] + ([loc(key)] if key else [])))
    return obj(name, [rt(pos, size), img(sprite, kind=1), button(target, method)], kids, active=active)


def round_button(name, pos, sprite, icon, target, method, caption=None, key=None, amin=(0.5, 0.5), size=124):
    kids = [obj("Icon", [rt((0, 6), (size * 0.56, size * 0.56)), img(icon, raycast=False, preserveAspect=True)])]
    if caption:
        kids.append(obj("Caption", [rt((0, -size / 2 - 26), (220, 50)), label(caption, 36, WHITE, "#1a1a1a", 4)] + ([loc(key)] if key else [])))
    return obj(name, [rt(pos, (size, size), amin), img(sprite), button(target, method)], kids)


def coin_counter(name, pos, amin=(1, 1)):
    return obj(name, [rt(pos, (300, 104), amin), img("hud/plate", kind=1, raycast=False), {"$type": "CoinPanel", "coinText": "Amount", "coinTransform": "Icon"}], [
        obj("Icon", [rt((-104, 2), (96, 96)), img("hud/coin", raycast=False)]),
        obj("Amount", [rt((36, 4), (180, 80)), label("0", 58, WHITE, "#3a2208", 4, alignment=0)]),
    ])


def hearts_row(name, y, spacing=110, size=(92, 84), back="hud/heart_empty"):
    kids = []
    for i in range(3):
        x = (i - 1) * spacing
        kids.append(obj("Slot%d" % i, [rt((x, 0), size), img(back, raycast=False)], [
            obj("Heart", [rt((0, 0), size), img("hud/heart", [1, 1, 1, 0], raycast=False)])]))
    return obj(name, [rt((0, y), (spacing * 3, size[1] + 20))], kids)


def heart_refs(root):
    return ["%s/Slot%d/Heart" % (root, i) for i in range(3)]


def marks_row(name, y, kind, spacing=150, active=None, size=100):
    """kind 'hud': ring, dot, icon, tick.  'win': fill ring, dot, icon.  'lose': dot, icon, tick."""
    kids = [obj("Track", [rt((0, 0), (spacing * 4, 26)), img("hud/bar", "#5c3b17", 1, raycast=False)]),
            obj("Fill", [rt((0, 0), (spacing * 4 - 8, 16)), img("hud/bar", "#ffd43a", 2, raycast=False, fillAmount=0)])]
    for i in range(5):
        x = (i - 2) * spacing
        icon = obj("Icon", [rt((0, 0), (68, 68)), img("hud/kind_princess", raycast=False, preserveAspect=True)])
        dot = obj("Dot", [rt((0, 0), (100, 100)), img("hud/dot", raycast=False)])
        tick = obj("Tick", [rt((34, -34), (48, 48)), img("hud/tick", raycast=False)], active=False)
        if kind == "hud":
            parts = [obj("Ring", [rt((0, 0), (150, 150)), img("hud/ring", raycast=False)], active=False), dot, icon, tick]
        elif kind == "win":
            parts = [obj("Ring", [rt((0, 0), (128, 128)), img("hud/fillring", "#ffd43a", 2, raycast=False, fillMethod=2, fillAmount=0)]), dot, icon]
        else:
            parts = [dot, icon, tick]
        kids.append(obj("Mark%d" % i, [rt((x, 0), (100, 100))], parts, scale=[size / 100, size / 100, 1]))
    return obj(name, [rt((0, y), (spacing * 4 + 120, 160))], kids, active=active)


def group_burst(marks):
    """The stars thrown out of the fifth mark when a win completes a group of five."""
    stars = [obj("Star%d" % i, [rt((0, 0), (54, 54)), img("menu/star_on", raycast=False)]) for i in range(12)]
    marks["children"].append(obj("GroupBurst", [rt((300, 0), (100, 100))], stars, active=False,
                                 comment="Stars thrown out of the fifth mark when a group of five is complete."))
    return marks


def mark_refs(root):
    return ["%s/Mark%d" % (root, i) for i in range(5)]


ICONS = ["hud/kind_treasure", "hud/kind_goblin", "hud/kind_chest", "hud/kind_princess"]
MODES = ["hud/mode_gold", "hud/mode_tower", "hud/mode_block", "hud/mode_sword"]


def popin_animator(target="Box"):
    return {"$type": "Animator", "entry": "Active", "scaleTarget": target,
            "states": [{"name": "Active", "clip": "PopIn"}, {"name": "Close", "clip": "Close", "onEnd": "Deactive"}]}


def dim(alpha=0.74):
    return obj("Dim", [full(), img("ui/white", [0.05, 0.03, 0.02, alpha])])


def ribbon(sprite, y, key_text, name="Ribbon", ref_name="Title"):
    return obj(name, [rt((0, y), (820, 190), (0.5, 1)), img(sprite, kind=1, raycast=False, borderScale=1.4)], [
        obj(ref_name, [rt((0, 18), (560, 100)), label(key_text, 72, WHITE, "#5e170d", 5)])])


# ---------------------------------------------------------------- the in-game interface
def game_ui():
    top = obj("TopBar", [rt((0, 0), (0, 300), (0, 1), (1, 1), pivot=(0.5, 1))], [
        round_button("HomeButton", (96, -96), "hud/roundbtn", "hud/home", "../..", "ToHome", amin=(0, 1), size=120),
        # The level line keeps clear of the coin counter (its left edge 326 right of the centre)
        # and of the home button: a longer level word shrinks instead of running under them.
        obj("Normal", [rt((0, -92), (420, 120), (0.5, 1))], [
            obj("LevelText", [full(), label("LEVEL 001", 80, WHITE, "#1a1208", 5)])]),
        obj("Challenge", [rt((0, -96), (420, 150), (0.5, 1))], [
            text("ModeText", (0, 36), (420, 70), "TREASURE MODE", 52, GOLD, "#3a2208"),
            text("LevelText", (0, -34), (420, 74), "LEVEL 001", 60, WHITE, "#1a1208")], active=False),
        coin_counter("Coins", (-176, -96)),
    ])
    hearts = obj("Hearts", [rt((-176, -196), (270, 70), (1, 1))], [hearts_row("Row", 0, 84, (68, 62))])
    progress = obj("Progress", [rt((-40, -205), (640, 130), (0.5, 1))], [marks_row("Marks", 0, "hud", 110, size=78)], active=False)
    bottom = obj("BottomBar", [rt((0, 0), (0, 260), (0, 0), (1, 0), pivot=(0.5, 0))], [
        round_button("RetryButton", (-380, 110), "hud/roundbtn", "hud/retry", "../..", "Retry", "RETRY", "/Result/RetryText", size=112),
        round_button("HintButton", (0, 110), "hud/roundbtn_orange", "hud/hint", "../..", "ShowHint", "HINT", "/Game/HintText", size=112),
        round_button("SkipButton", (380, 110), "hud/roundbtn_purple", "hud/skip", "../..", "Skip", "SKIP", "/Game/SkipText", size=112),
    ])
    bottom["children"][2]["children"].append(obj("Video", [rt((46, 46), (60, 46)), img("hud/video", raycast=False)]))
    bottom["children"][0]["components"].append({"$type": "RetryNudge"})  # breathes when the level is stuck
    return obj("GameUI", [
        full(),
        {"$type": "GameUI", "levelText": "TopBar/Normal/LevelText", "challengeLevelText": "TopBar/Challenge/LevelText",
         "modeText": "TopBar/Challenge/ModeText", "marks": mark_refs("Progress/Marks"), "progressBar": "Progress/Marks/Fill",
         "heartImgs": heart_refs("Hearts/Row"), "iconSprites": ICONS, "progressObj": "Progress", "normalObj": "TopBar/Normal",
         "challengeObj": "TopBar/Challenge", "heartObj": "Hearts", "hintObj": "BottomBar/HintButton"},
        {"$type": "Animator", "entry": "Active", "states": [{"name": "Active", "clip": "FadeIn"}, {"name": "Close", "clip": "FadeOut", "onEnd": "Deactive"}]},
    ], [top, hearts, progress, bottom], active=False)


# ---------------------------------------------------------------- the win panel
def result_panel():
    box = obj("Box", [rt((0, 10), (960, 1240)), img("ui/panel", kind=1, borderScale=1.3)], [
        ribbon("hud/ribbon", 70, "LEVEL 001"),
        text("Completed", (0, -200), (760, 80), "LEVEL COMPLETE!", 56, "#e8304a", "#ffffff", "/Result/CompletedText", amin=(0.5, 1)),
        text("IQ", (0, -300), (700, 120), "IQ: 0", 96, "#3a6fd8", "#ffffff", amin=(0.5, 1), width=6),
        obj("Progress", [rt((0, -450), (800, 170), (0.5, 1))], [group_burst(marks_row("Marks", 0, "win", 150))]),
        obj("Challenge", [rt((0, -450), (800, 170), (0.5, 1))], [
            text("ModeText", (0, 36), (760, 76), "TREASURE MODE", 60, "#c26a0a", "#ffffff"),
            text("LevelText", (0, -40), (760, 70), "LEVEL 1", 54, BROWN)], active=False),
        obj("Earned", [rt((0, -600), (600, 120), (0.5, 1))], [
            obj("Coin", [rt((-120, 0), (110, 110)), img("hud/coin", raycast=False)]),
            obj("Amount", [rt((60, 4), (260, 110)), label("+30", 92, GOLD, "#6a3a04", 6, alignment=0)])]),
        big_button("DoubleCoins", (0, -210), (620, 160), "hud/button_purple", "../..", "MultiplyCoin", "GET x2", "/Result/DoubleCoinText",
                   icon="hud/video", outline="#3a1060"),
        obj("NewChallenge", [rt((0, -210), (760, 170)), img("ui/button_blue", kind=1), button("../..", "PlayChallengeMode")], [
            obj("ModeIcon", [rt((-290, 6), (130, 130)), img("hud/mode_gold", raycast=False, preserveAspect=True)]),
            obj("Text", [rt((70, 8), (560, 130)), label("TREASURE MODE- NEW LEVELS UNLOCKED", 44, WHITE, "#13325e", 4, wrap=True)])], active=False),
        obj("PlayNormalBig", [rt((0, -210), (620, 160)), img("ui/button_blue", kind=1), button("../..", "PlayNormalMode")], [
            text("Caption", (0, 26), (540, 60), "PLAY NORMAL MODE", 44, WHITE, "#13325e", "/Common/PlayNormalModeText"),
            text("Level", (0, -26), (540, 56), "LEVEL 1", 42, GOLD, "#13325e")], active=False),
        big_button("NextBig", (0, -400), (620, 170), "ui/button_green", "../..", "Next", "NEXT", "/Result/NextText", icon="hud/next", fsize=72),
        big_button("NextSmall", (-170, -400), (320, 160), "ui/button_green", "../..", "Next", "NEXT", "/Result/NextText", active=False),
        obj("PlayNormalSmall", [rt((170, -400), (320, 160)), img("ui/button_blue", kind=1), button("../..", "PlayNormalMode")], [
            text("Caption", (0, 26), (280, 50), "PLAY NORMAL MODE", 32, WHITE, "#13325e", "/Common/PlayNormalModeText"),
            text("Level", (0, -24), (280, 50), "LEVEL 1", 36, GOLD, "#13325e")], active=False),
    ])
    return obj("ResultPanel", [
        full(),
        {"$type": "ResultPanel", "levelText": "Box/Ribbon/Title", "earnedCoinText": "Box/Earned/Amount",
         "newChallengeLevelText": "Box/NewChallenge/Text", "normalLevelTextSmall": "Box/PlayNormalSmall/Level",
         "normalLevelTextBig": "Box/PlayNormalBig/Level", "challengeLevelText": "Box/Challenge/LevelText",
         "modeLevelText": "Box/Challenge/ModeText", "iqText": "Box/IQ", "multiBtn": "Box/DoubleCoins",
         "marks": mark_refs("Box/Progress/Marks"), "progressBar": "Box/Progress/Marks/Fill", "modeIconImg": "Box/NewChallenge/ModeIcon",
         "modeSprites": MODES, "nextBig": "Box/NextBig", "nextSmall": "Box/NextSmall", "playNormalModeBig": "Box/PlayNormalBig",
         "playNormalModeSmall": "Box/PlayNormalSmall", "challengeBig": "Box/NewChallenge", "adBig": "Box/DoubleCoins",
         "progressNormalObj": "Box/Progress", "challengeObj": "Box/Challenge", "groupBurst": "Box/Progress/Marks/GroupBurst"},
        popin_animator(),
    ], [
        dim(0.55),
        obj("Rays", [rt((0, 560), (1100, 1100)), img("hud/rays", [1, 1, 1, 0.8], raycast=False)]),
        box,
        obj("Buttons", [rt((0, 0), (0, 0), (0, 0), (1, 0))], [
            round_button("RetryButton", (-130, 150), "hud/roundbtn", "hud/retry", "../..", "Retry", "RETRY", "/Result/RetryText", size=130),
            round_button("HomeButton", (130, 150), "hud/roundbtn", "hud/home", "../..", "ToHome", "HOME", "/Result/HomeText", size=130)]),
        round_button("ShareButton", (110, -96), "hud/roundbtn_purple", "hud/share", "..", "Share", amin=(0, 1), size=116),
        coin_counter("Coins", (-176, -96)),
    ], active=False)


# ---------------------------------------------------------------- the lose panel
def lose_panel():
    box = obj("Box", [rt((0, 30), (960, 1280)), img("ui/panel", kind=1, borderScale=1.3)], [
        ribbon("hud/ribbon_grey", 70, "LEVEL 001"),
        text("Failed", (0, -200), (760, 80), "LEVEL FAILED", 56, "#6f7888", "#ffffff", "/Result/FailedText", amin=(0.5, 1)),
        obj("Normal", [rt((0, -330), (800, 170), (0.5, 1))], [marks_row("Marks", 0, "lose", 150)]),
        obj("Challenge", [rt((0, -330), (800, 170), (0.5, 1))], [
            text("ModeText", (0, 36), (760, 76), "TREASURE MODE", 60, "#c26a0a", "#ffffff"),
            text("LevelText", (0, -40), (760, 70), "LEVEL 1", 54, BROWN)], active=False),
        obj("Broken", [rt((0, -505), (190, 172), (0.5, 1)), img("hud/brokenheart", raycast=False)]),
        obj("Hearts", [rt((0, -655), (380, 110), (0.5, 1))], [hearts_row("Row", 0, 116, (96, 88))]),
        obj("LiveIn", [rt((0, -750), (800, 70), (0.5, 1))], [
            obj("Text", [full(), label("", 48, "#c81a36")])]),
        big_button("RetryButton", (0, -270), (620, 160), "ui/button_green", "../..", "Retry", "RETRY", "/Result/RetryText", icon="hud/retry", fsize=72),
        big_button("SkipButton", (0, -450), (620, 140), "hud/button_purple", "../..", "FreeGift", "SKIP LEVEL", "/Result/SkipText",
                   icon="hud/video", outline="#3a1060", fsize=54),
        obj("PlayNormal", [rt((0, -450), (620, 140)), img("ui/button_blue", kind=1), button("../..", "PlayNormalMode")], [
            text("Caption", (0, 24), (540, 56), "PLAY NORMAL MODE", 42, WHITE, "#13325e", "/Common/PlayNormalModeText"),
            text("Level", (0, -26), (540, 52), "LEVEL 1", 40, GOLD, "#13325e")], active=False),
        obj("LiveButton", [rt((0, -330), (660, 170))], [
            big_button("AdButton", (0, 0), (640, 170), "hud/button_purple", "../../..", "WatchAd", "GET A HEART", "/Result/OneMoreHeartText",
                       icon="hud/video", outline="#3a1060", fsize=56)], active=False),
    ])
    return obj("ResultPanelFail", [
        full(),
        {"$type": "ResultPanelFail", "levelText": "Box/Ribbon/Title", "levelText2": "Box/PlayNormal/Level",
         "challengeLevelText": "Box/Challenge/LevelText", "modeLevelText": "Box/Challenge/ModeText", "liveText": "Box/LiveIn/Text",
         "adBtn": "Box/LiveButton/AdButton", "liveBtn": "Box/LiveButton", "skipBtn": "Box/SkipButton", "retryBtn": "Box/RetryButton",
         "playNormalBtn": "Box/PlayNormal", "normalObj": "Box/Normal", "challengeObj": "Box/Challenge",
         "heartImgs": heart_refs("Box/Hearts/Row"), "marks": mark_refs("Box/Normal/Marks"), "progressBar": "Box/Normal/Marks/Fill"},
        popin_animator(),
    ], [
        dim(0.74),
        box,
        obj("Buttons", [rt((0, 0), (0, 0), (0, 0), (1, 0))], [
            round_button("HomeButton", (0, 140), "hud/roundbtn", "hud/home", "../..", "Home", "HOME", "/Result/HomeText", size=130)]),
    ], active=False)


# ---------------------------------------------------------------- the heart panel
def heart_panel():
    hearts = []
    for i in range(3):
        hearts.append(obj("Slot%d" % i, [rt(((i - 1) * 150, 0), (130, 118)), img("hud/heart_empty", raycast=False)], [
            obj("Heart", [rt((0, 0), (130, 118)), img("hud/heart", raycast=False)])]))
    box = obj("Box", [rt((0, 40), (920, 960)), img("ui/panel", kind=1, borderScale=1.3)], [
        ribbon("hud/ribbon", 70, "OUT OF HEARTS"),
        obj("Hearts", [rt((0, -300), (480, 140), (0.5, 1))], hearts),
        text("Wait", (0, -430), (760, 80), "A new heart arrives every 30 minutes", 40, BROWN, None, "/Heart/WaitText", amin=(0.5, 1), wrap=True),
        obj("LiveIn", [rt((0, -530), (760, 90), (0.5, 1))], [obj("Text", [full(), label("", 52, "#c81a36")])]),
        big_button("GetHeartButton", (0, -300), (640, 170), "hud/button_purple", "../..", "GetHeart", "GET A HEART", "/Result/OneMoreHeartText",
                   icon="hud/video", outline="#3a1060", fsize=56),
        obj("CloseButton", [rt((-40, -40), (120, 124), (1, 1)), img("ui/close"), button("../..", "Close")]),
    ])
    box["children"][0]["children"][0]["components"].append(loc("/Heart/TitleText"))
    return obj("HeartPanel", [
        full(),
        {"$type": "HeartPanel", "hearts": ["Box/Hearts/Slot%d/Heart" % i for i in range(3)], "liveText": "Box/LiveIn/Text"},
        popin_animator(),
    ], [dim(0.74), box], active=False)


# ---------------------------------------------------------------- the pause panel
def pause_panel():
    box = obj("Box", [rt((0, 40), (880, 1000)), img("ui/panel", kind=1, borderScale=1.3)], [
        obj("Header", [rt((0, -6), (620, 150), (0.5, 1)), img("ui/header", kind=1, raycast=False)], [
            obj("Title", [rt((0, 4), (530, 110)), label("PAUSED", 66, CREAM, "#5e170d", 4), loc("/Pause/TitleText")])]),
        text("Level", (0, -230), (740, 90), "Chapter 1-Level 1", 58, BROWN, None, amin=(0.5, 1)),
        big_button("ResumeButton", (0, 10), (600, 160), "ui/button_green", "../..", "Resume", "RESUME", "/Pause/ResumeText", icon="hud/next"),
        big_button("RetryButton", (0, -180), (600, 150), "ui/button_blue", "../..", "Retry", "RETRY", "/Result/RetryText", icon="hud/retry", outline="#13325e"),
        big_button("HomeButton", (0, -360), (600, 150), "ui/button_red", "../..", "BackHome", "HOME", "/Result/HomeText", icon="hud/home", outline="#5e170d"),
        obj("CloseButton", [rt((-34, -34), (120, 124), (1, 1)), img("ui/close"), button("../..", "Resume")]),
    ])
    return obj("PausePanel", [full(), {"$type": "PausePanel", "levelText": "Box/Level"}, popin_animator()], [dim(0.7), box], active=False)


def not_enough_coins():
    box = obj("Box", [rt((0, 40), (880, 720)), img("ui/panel", kind=1, borderScale=1.3)], [
        obj("Coin", [rt((0, -190), (160, 160), (0.5, 1)), img("hud/coin", raycast=False)]),
        text("Text", (0, -360), (740, 120), "You only need 10 <sprite=0>", 58, BROWN, None, amin=(0.5, 1)),
        big_button("OkButton", (0, -220), (440, 150), "ui/button_green", "../..", "GotoShopBtClk", "OK", "/Result/OkText"),
        obj("CloseButton", [rt((-34, -34), (120, 124), (1, 1)), img("ui/close"), button("../..", "Close")]),
    ])
    return obj("UINotEnoughCoins", [full(), {"$type": "UINotEnoughCoins", "coinText": "Box/Text"}, popin_animator()], [dim(0.7), box], active=False)


def reward_effect():
    icons = [obj("Coin%d" % i, [img("hud/coin", raycast=False)], active=False) for i in range(20)]
    return {"name": "RewardEffect",
            "comment": "The coin burst of a win: pooled icons (child 0) flying over every panel.",
            "components": [{"$type": "Canvas", "sortingOrder": 50},
                           {"$type": "RewardEffect", "sprites": ["hud/coin"]}],
            "children": [{"name": "Holder", "scale": [0.9, 0.9, 1], "children": icons},
                         {"name": "CoinTemplate", "active": False, "components": [img("hud/coin", raycast=False)]},
                         {"name": "GemTemplate", "active": False, "components": [img("icons/3", raycast=False)]}]}


def keep_clear(tree):
    """Everything on a screen but its dimmed backdrop is laid out in the safe area, clear of
    notches, rounded corners and gesture bars; the backdrop still covers the whole screen."""
    for child in tree.get("children", []):
        if child.get("name") == "Dim":
            continue
        for c in child.get("components", []):
            if c.get("$type") == "RectTransform":
                c["safeArea"] = True
    return tree


def write(name, tree):
    keep_clear(tree)
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("GameUI", game_ui())
    write("ResultPanel", result_panel())
    write("ResultPanelFail", lose_panel())
    write("HeartPanel", heart_panel())
    write("PausePanel", pause_panel())
    write("UINotEnoughCoins", not_enough_coins())
    write("RewardEffect", reward_effect())
