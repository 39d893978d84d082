#!/usr/bin/env python3
"""Writes the component classes of the UI packages: one header per component the game's code
touches, with typed fields for its named children, controllers and transitions, bound by name
when the toolkit builds the component, plus one binder per package that registers the classes
with their package items.

    gen_classes.py            write src/game/UI/<pkg>/UI*.h, <pkg>Binder.{h,cpp}, the binders'
                              registration and the load and binder order lists
    gen_classes.py --check    exit 1 naming every file that is stale

The list below is the table of classes; the packages (resources/UI/<pkg>.json) give the fields.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# (package, class, component name). Rows stand in the order each binder registers them.
CLASSES = [
    ("common", "UITongYongPiaoChuangTiShi", "通用飘窗提示"),
    ("common", "UITongYongJiaZaiJieMian", "通用加载界面"),
    ("common", "UITongYongDaAnNiuZi", "通用大按钮紫"),
    ("common", "UITongYongDaAnNiuHuang", "通用大按钮黄"),
    ("common", "UITongYongDaAnNiuLan", "通用大按钮蓝"),
    ("common", "UITongYongDiKuang", "通用底框"),
    ("common", "UITongYongJianAnNiuLan", "通用尖按钮蓝"),
    ("common", "UITongYongXiaoDiKuang", "通用小底框"),
    ("common", "UIQuanPingBiaoTi", "全屏标题"),
    ("common", "UITongYongTiShi", "通用提示"),
    ("common", "UIHuoDeDaoJu", "获得道具"),
    ("common", "UIHuoDeDaoJuLieBiaoXiang", "获得道具列表项"),
    ("common", "UIXingXingLieBiaoXiang", "星星列表项"),
    ("main", "UIChangeHeadIcon", "ChangeHeadIcon"),
    ("main", "UITouXiangXiang", "头像项"),
    ("main", "UIShangDianXiang", "商店项"),
    ("main", "UIShop", "Shop"),
    ("main", "UIMain", "Main"),
    ("main", "UIDiBuAnNiu", "底部按钮"),
    ("main", "UIBackPack", "BackPack"),
    ("main", "UIGuaJiJieMianTouXiang", "挂机界面头像"),
    ("main", "UISetColor", "SetColor"),
    ("main", "UISelectLanguage", "SelectLanguage"),
    ("main", "UISettings", "Settings"),
    ("main", "UIPurchaseHistory", "PurchaseHistory"),
    ("main", "UIGouMaiJiLuXiang", "购买记录项"),
    ("main", "UIImportAccount", "ImportAccount"),
    ("main", "UIBackups", "Backups"),
    ("main", "UISheZhiAnNiu", "设置按钮"),
    ("main", "UIChengJiuAnNiu", "成就按钮"),
    ("main", "UIAchievements", "Achievements"),
    ("main", "UIChengJiuXiang", "成就项"),
    ("main", "UITongJiXiang", "统计项"),
    ("main", "UIBeiBaoXiang", "背包项"),
    ("main", "UIThingDetail", "ThingDetail"),
    ("main", "UIHome", "Home"),
    ("main", "UIRenWuAnNiu", "任务按钮"),
    ("main", "UIDailyTask", "DailyTask"),
    ("main", "UIHuoYueBaoXiang", "活跃宝箱"),
    ("main", "UIMeiRiRenWuXiang", "每日任务项"),
    ("lesson", "UIJiangLiYuLan", "奖励预览"),
    ("lesson", "UILesson", "Lesson"),
    ("lesson", "UIFuBenAnNiuLieBiao", "副本按钮列表"),
    ("lesson", "UITuPoFuBenAnNiu", "突破副本按钮"),
    ("lesson", "UIJingYanFuBenAnNiu", "经验副本按钮"),
    ("lesson", "UIZhuangBeiFuBenAnNiu", "装备副本按钮"),
    ("lesson", "UIZiYuanFuBenAnNiu", "资源副本按钮"),
    ("lesson", "UILessonDetail", "LessonDetail"),
    ("lesson", "UIGuanKaXianShiTuBiao", "关卡显示图标"),
    ("adventure", "UITiaoZhanAnNiu", "挑战按钮"),
    ("adventure", "UIAdventure", "Adventure"),
    ("adventure", "UIOnHookBenefit", "OnHookBenefit"),
    ("market", "UILieBiaoXiang", "列表项"),
    ("market", "UIMarket", "Market"),
    ("market", "UIShuaXinAnNiu", "刷新按钮"),
    ("hero", "UIHero", "Hero"),
    ("hero", "UIYingXiongLieBiaoXiang", "英雄列表项"),
    ("hero", "UISuiPianLieBiaoXiang", "碎片列表项"),
    ("hero", "UIYingXiongZhuangBeiKuang", "英雄装备框"),
    ("hero", "UIShuXingTiSheng", "属性提升"),
    ("hero", "UIHeroPanel", "HeroPanel"),
    ("hero", "UIHeroEvolve", "HeroEvolve"),
    ("hero", "UIHeroWakeUp", "HeroWakeUp"),
    ("summon", "UISummon", "Summon"),
    ("summon", "UINormalSummon", "NormalSummon"),
    ("summon", "UIChouShiCiAnNiu", "抽十次按钮"),
    ("summon", "UIChouYiCiAnNiu", "抽一次按钮"),
    ("summon", "UISummonOdds", "SummonOdds"),
    ("summon", "UIGaiLvXiang", "概率项"),
    ("summon", "UISummonHistory", "SummonHistory"),
    ("summon", "UIZhaoHuanJiLuXiang", "召唤记录项"),
    ("summon", "UIJiLuYingXiong", "记录英雄"),
    ("battle", "UISummaryDefeated", "SummaryDefeated"),
    ("battle", "UISummarySuccess", "SummarySuccess"),
    ("battle", "UIblood", "blood"),
    ("battle", "UIbloodNum", "bloodNum"),
    ("battle", "UIBattleMain", "BattleMain"),
    ("battle", "UIShangZhenYingXiong", "上阵英雄"),
    ("battle", "UIYingXiongLieBiaoXiangDuan", "英雄列表项短"),
    ("battle", "UIWarHud", "WarHud"),
    ("battle", "UIWarHeroItem", "WarHeroItem"),
    ("equip", "UIEquipDetail", "EquipDetail"),
    ("equip", "UIEquipLevelUp", "EquipLevelUp"),
    ("equip", "UIRefiningEquipment", "RefiningEquipment"),
    ("equip", "UIEquipStarUp", "EquipStarUp"),
    ("equip", "UIChangeEquip", "ChangeEquip"),
    ("equip", "UIZhuangBeiXiang", "装备项"),
    ("equip", "UIZhuangBeiXinXi", "装备信息"),
]

# The hand-written widgets (in src/game/UI/<package>/): registered, not generated.
WIDGETS = [
    ("hashicons", "IconThing", "道具框", "GLabel"),
    ("hashicons", "IconHero", "英雄框", "GLabel"),
    ("hashicons", "IconHeroQuality", "英雄品质", "GComponent"),
    ("hashicons", "CommonItemShow", "通用道具数量显示", "GComponent"),
    ("hashicons", "CommonCostItem", "通用消耗道具", "GLabel"),
    # The summon package's entry buttons and result card carry state and behaviour of their own.
    ("summon", "UIPuTongZhaoHuan", "普通召唤", "GButton"),
    ("summon", "UIGaoJiZhaoHuan", "高级召唤", "GButton"),
    ("summon", "UIZhaoMuYingXiong", "招募英雄", "GComponent"),
]

# Children a package version may lack, by (package, component): the code that uses them checks
# them, and the generated class says so beside the field. Every other child, controller and
# transition a class binds is required: MissingChild() names the first one a built component
# lacks, and the view that shows it is not opened.
OPTIONAL = {
    # The main frame's tab pages come from the tab's own package; a package version without the
    # page's component stands a plain stand-in there (the coming-soon page), not the class.
    ("main", "Main"): {name: "a tab page from another package: a version without it shows the coming-soon page"
                       for name in ("adventure", "hero", "market", "lesson", "summon")},
}

BINDER_NAME = {"hashicons": "IconBinder"}
# The order in which the view manager loads the packages (resources/UI/<pkg>.json) ...
LOAD_ORDER = ["hashicons", "common", "main", "hero", "adventure", "summon", "market", "lesson", "battle", "equip"]
# ... and the order in which it runs their binders.
PACKAGE_ORDER = ["common", "main", "lesson", "adventure", "market", "hero", "summon", "hashicons", "battle", "equip"]

KIND_BASE = {None: "GComponent", "component": "GComponent", "button": "GButton", "label": "GLabel",
             "progressBar": "GProgressBar", "slider": "GSlider", "list": "GList"}
ELEMENT_TYPE = {"image": "GImage", "text": "GTextField", "richtext": "GRichTextField", "input": "GTextInput",
                "loader": "GLoader", "loader3d": "GLoader3D", "graph": "GGraph", "group": "GGroup",
                "list": "GList", "movieclip": "GMovieClip"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CPP_WORDS = {"default", "new", "delete", "class", "int", "float", "bool", "char", "this", "private",
             "public", "protected", "namespace", "template", "operator", "union", "struct", "enum", "auto",
             "register", "return", "switch", "case", "for", "while", "do", "if", "else", "try", "catch"}


def load_packages():
    pkgs = {}
    folder = os.path.join(ROOT, "resources", "UI")
    for name in os.listdir(folder) if os.path.isdir(folder) else []:
        if name.endswith(".json") and not name.endswith("_atlas.json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                try:
                    pkgs[name[:-5]] = json.load(f)
                except json.JSONDecodeError:
                    pass
    return pkgs


def class_of(pkgs, ref, here):
    """The class and package of a component element's src ("name", "ui://pkg/name")."""
    pkg, item = here, ref
    if ref.startswith("ui://"):
        pkg, _, item = ref[5:].partition("/")
    for p, cls, comp in CLASSES:
        if p == pkg and comp == item:
            return cls, p
    for p, cls, comp, _ in WIDGETS:
        if p == pkg and comp == item:
            return cls, p
    desc = pkgs.get(pkg, {}).get("components", {}).get(item)
    return "engine::ui::" + KIND_BASE.get(desc.get("kind") if desc else None, "GComponent"), None


def field_name(name):
    if not IDENT.match(name):
        return None
    return name + "_" if name in CPP_WORDS else name


def render_class(pkgs, pkg, cls, comp):
    desc = pkgs.get(pkg, {}).get("components", {}).get(comp)
    base = KIND_BASE.get(desc.get("kind") if desc else None, "GComponent")
    includes = {f"engine/ui/{base}.h", "engine/ui/UIPackage.h", "<string>"}
    optional = OPTIONAL.get((pkg, comp), {})
    generated = {c for _, c, _ in CLASSES}
    fields, binds, checks = [], [], []
    seen = set()

    def add(ctype, n, bind, nested=False):
        if n in optional:
            fields.append(f"    {ctype}* {n} = nullptr;  // optional: {optional[n]}")
        else:
            fields.append(f"    {ctype}* {n} = nullptr;")
            checks.append(f'        if (!{n}) return "{n}";')
            if nested:
                checks.append(f'        if (std::string m = {n}->MissingChild(); !m.empty()) return "{n}/" + m;')
        binds.append(bind)

    for c in (desc or {}).get("controllers", []):
        n = field_name(c.get("name", ""))
        if n and n not in seen:
            seen.add(n)
            includes.add("engine/ui/Controller.h")
            add("engine::ui::Controller", n, f'        {n} = GetController("{c["name"]}");')
    for ch in (desc or {}).get("children", []):
        n = field_name(ch.get("name", ""))
        if not n or n in seen:
            continue
        seen.add(n)
        t = ch.get("type", "component")
        if t == "component":
            ctype, cpkg = class_of(pkgs, ch.get("src", ""), pkg)
            if cpkg:
                includes.add(f"game/UI/{cpkg}/{ctype}.h")
            else:
                includes.add(f"engine/ui/{ctype.split('::')[-1]}.h")
        else:
            ctype = "engine::ui::" + ELEMENT_TYPE.get(t, "GObject")
            includes.add(f"engine/ui/{ctype.split('::')[-1]}.h")
        add(ctype, n, f'        {n} = dynamic_cast<{ctype}*>(GetChild("{ch["name"]}"));', nested=ctype in generated)
    for tr in (desc or {}).get("transitions", []):
        n = field_name(tr.get("name", ""))
        if n and n not in seen:
            seen.add(n)
            includes.add("engine/ui/Transition.h")
            add("engine::ui::Transition", n, f'        {n} = GetTransition("{tr["name"]}");')
    inc = "\n".join(f'#include <{i[1:-1]}>' if i.startswith("<") else f'#include "{i}"'
                    for i in sorted(includes, key=lambda i: (not i.startswith("<"), i)))
    missing = "" if desc else "\n// The package has no such component yet: the class has no fields.\n"
    body = "\n".join(fields)
    bind = "\n".join(binds)
    check = "\n".join(checks + ["        return {};"])
    return f"""#pragma once
// Generated by content/ui/gen_classes.py from resources/UI/{pkg}.json ("{comp}"); do not edit.
{inc}
{missing}
class {cls} : public engine::ui::{base} {{
public:
    static constexpr const char* kPackage = "{pkg}";
    static constexpr const char* kComponent = "{comp}";
{body}

    static std::unique_ptr<{cls}> CreateInstance() {{
        return engine::ui::UIPackage::CreateObjectAs<{cls}>(kPackage, kComponent);
    }}

    // The first required child, controller or transition (a nested component's own included,
    // as a path) that the built component lacks; empty when it has them all.
    std::string MissingChild() const {{
{check}
    }}

protected:
    void OnConstructed() override {{
        engine::ui::{base}::OnConstructed();
{bind}
    }}
}};
"""


def render_binder(pkg):
    name = BINDER_NAME.get(pkg, pkg + "Binder")
    rows = [(p, c, n) for p, c, n in CLASSES if p == pkg] + [(p, c, n) for p, c, n, _ in WIDGETS if p == pkg]
    inc = "\n".join(f'#include "game/UI/{pkg}/{c}.h"' for _, c, _ in rows)
    regs = "\n".join(f'    engine::ui::UIObjectFactory::Register<{c}>("{pkg}", "{n}");' for _, c, n in rows)
    h = f"""#pragma once
// Generated by content/ui/gen_classes.py; do not edit.
// Registers the component classes of the package "{pkg}" with their package items.
class {name} {{
public:
    static void BindAll();
}};
"""
    cpp = f"""// Generated by content/ui/gen_classes.py; do not edit.
#include "game/UI/{pkg}/{name}.h"

#include "engine/ui/UIObjectFactory.h"
{inc}

void {name}::BindAll() {{
{regs}
}}
"""
    return name, h, cpp


def render_all_binders():
    names = [BINDER_NAME.get(p, p + "Binder") for p in PACKAGE_ORDER]
    inc = "\n".join(f'#include "game/UI/{p}/{n}.h"' for p, n in zip(PACKAGE_ORDER, names))
    regs = "\n".join(f'    UIManager::RegisterBinder("{n}", &{n}::BindAll);' for n in names)
    return f"""// Generated by content/ui/gen_classes.py; do not edit.
#include "game/UI/binders/AllBinders.h"

#include "game/view/UIManager.h"
{inc}

void RegisterAllBinders() {{
{regs}
}}
"""


def render_order():
    pkgs = "\n".join(f'    "UI/{p}",' for p in LOAD_ORDER)
    binders = "\n".join(f'    "{BINDER_NAME.get(p, p + "Binder")}",' for p in PACKAGE_ORDER)
    return f"""#pragma once
// Generated by content/ui/gen_classes.py; do not edit.
// The UI packages in the order the view manager loads them, and the binders in the order it
// runs them (each binder registers the component classes of its package).
namespace uiorder {{
inline constexpr const char* kPackages[] = {{
{pkgs}
}};
inline constexpr const char* kBinders[] = {{
{binders}
}};
}}  // namespace uiorder
"""


def outputs():
    pkgs = load_packages()
    out = {}
    for pkg, cls, comp in CLASSES:
        out[f"src/game/UI/{pkg}/{cls}.h"] = render_class(pkgs, pkg, cls, comp)
    for pkg in PACKAGE_ORDER:
        name, h, cpp = render_binder(pkg)
        out[f"src/game/UI/{pkg}/{name}.h"] = h
        out[f"src/game/UI/{pkg}/{name}.cpp"] = cpp
    out["src/game/UI/binders/AllBinders.h"] = (
        "#pragma once\n// Generated by content/ui/gen_classes.py; do not edit.\n"
        "// Hands every package's binder to the view manager, which runs them in its fixed order.\n"
        "void RegisterAllBinders();\n")
    out["src/game/UI/binders/AllBinders.cpp"] = render_all_binders()
    out["src/game/view/UIPackageOrder.h"] = render_order()
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, text in outputs().items():
        path = os.path.join(ROOT, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("stale generated component classes (run content/ui/gen_classes.py):", file=sys.stderr)
        for s in stale:
            print("  " + s, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
