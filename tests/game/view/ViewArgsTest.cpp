/*
 * Checks how a view's typed arguments travel through a parameter bag and back. ArgsProbe declares
 * an Args struct and a table tying each member to a name and a bag key; a typed open starts from
 * the struct, an open by name starts from the bag, and both end in args(). What must not compile
 * is checked by concepts, while the tests cover values, defaults and the refusal of bad bags. The
 * fixture sets the renderer and the root before a view opens and collects error lines through a
 * log listener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Root.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/data/DataNotification.h"
#include "game/view/BaseView.h"
#include "game/view/UIManager.h"
#include "game/view/ViewArgs.h"

namespace {
// The values differ from the positions 0 and 1, so taking one for the other would show: B has to
// travel as 7.
enum class Kind { A = 1, B = 7 };

// A view with one field of every kind a screen's arguments use.
class ArgsProbe : public BaseView<engine::ui::GComponent, ArgsProbe> {
public:
    struct Args {
        // Required gives the member no default, so leaving it out of the initializer is a compile
        // error, as the assertions below check.
        ViewArgs::Required<std::int32_t> rowId;
        ViewArgs::Required<std::string> name;
        ViewArgs::Required<Kind> kind;
        bool flag = false;
        // The default is not zero, so that a caller's 0 can be told from a field left alone.
        std::int32_t count = -1;
        // Absent and empty are different things here: an absent note stays out of the bag, while
        // an empty text is carried as a value.
        std::optional<std::string> note = {};
        std::shared_ptr<Params> vars = nullptr;
        std::function<void()> action = {};
        std::vector<int> list = {};
        // Each entry gives the member, the name used in error lines and the key in the bag. The
        // last two may differ: rowId is stored under ParamKey::id but reported as rowId. Order
        // matters when several fields are at fault, as just the first is reported.
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::rowId, "rowId", ParamKey::id),
                              ViewArgs::Field(&Args::name, "name", ParamKey::thingId),
                              ViewArgs::Field(&Args::kind, "kind", ParamKey::battle_type),
                              ViewArgs::Field(&Args::flag, "flag", ParamKey::hideClose),
                              ViewArgs::Field(&Args::count, "count", ParamKey::thingNum),
                              ViewArgs::Field(&Args::note, "note", "note"),
                              ViewArgs::Field(&Args::vars, "vars", ParamKey::varDict),
                              ViewArgs::Field(&Args::action, "action", ParamKey::okAction),
                              ViewArgs::Field(&Args::list, "list", ParamKey::thingItemList)};
        }
    };
    const char* ClassName() const override { return "ArgsProbe"; }
    // Counts the InitUI runs of all instances. It is static because a refused open returns no view
    // that could be asked.
    static int made;

protected:
    engine::ui::GComponent* InitUI() override {
        ++made;
        return Own(std::make_unique<engine::ui::GComponent>());
    }
    void SetData() override {}
};
int ArgsProbe::made = 0;

// What the compiler refuses, as checks that hold (a failing build would say the same louder).
template <typename A>
concept LeavesOutRowId = requires {
    A{.name = std::string("x"), .kind = Kind::A};
};
// Inside a requires-expression on a template parameter, an initializer that does not compile makes
// the concept false and does not stop the build. That is what lets a refusal be asserted.
template <typename A>
concept TakesTextForRowId = requires {
    A{.rowId = std::string("7"), .name = std::string("x"), .kind = Kind::A};
};
// The positive counterpart: without it the two negated assertions would also hold if Args could
// not be initialized at all.
template <typename A>
concept Complete = requires {
    A{.rowId = 7, .name = std::string("x"), .kind = Kind::A};
};
static_assert(!LeavesOutRowId<ArgsProbe::Args>, "a required argument left out does not compile");
static_assert(!TakesTextForRowId<ArgsProbe::Args>, "an argument of the wrong type does not compile");
static_assert(Complete<ArgsProbe::Args>);
// A view with arguments cannot be opened typed without them.
template <typename V>
concept OpensBare = requires(UIManager& m) {
    m.OpenWindow<V>();
};
// This works as long as the refusal lies in the signature of OpenWindow. An error inside its body
// would not make the concept false.
static_assert(!OpensBare<ArgsProbe>);

class ViewArgsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetMainRenderer(&renderer);
        root = std::make_unique<engine::ui::Root>();
        engine::ui::Root::SetMain(root.get());
        UIManager::RegisterView("ArgsProbe", [] { return std::make_unique<ArgsProbe>(); });
        // The listener holds this, so TearDown has to remove it before the fixture goes. Lines of
        // other kinds are ignored, and the text is copied because a string_view does not own it.
        LogUtils::SetListener([this](LogUtils::Kind kind, std::string_view line) {
            if (kind == LogUtils::Kind::Error) errors.emplace_back(line);
        });
        ArgsProbe::made = 0;
    }
    void TearDown() override {
        LogUtils::SetListener(nullptr);
        // The managers are reset while the root and the renderer still exist, so views left open
        // by a test are not torn down after what they were shown on.
        UIManager::Reset();
        NotifyCenter::Reset();
        DataNotification::Reset();
        engine::ui::Root::SetMain(nullptr);
        root.reset();
        engine::SetMainRenderer(nullptr);
    }
    // A new bag with just the three required arguments, so a test may change its own without
    // touching another's. The optional ones are absent and must fall back to their defaults.
    static std::shared_ptr<Params> Complete() {
        auto p = std::make_shared<Params>();
        (*p)[ParamKey::id] = 42;
        (*p)[ParamKey::thingId] = "3201";
        (*p)[ParamKey::battle_type] = Kind::B;
        return p;
    }
    static std::size_t Open() { return UIManager::inst().openedViewStack().size(); }

    engine::NullRenderer renderer;
    std::unique_ptr<engine::ui::Root> root;
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(ViewArgsTest, ATypedOpenRoundTripsEveryField) {
    int ran = 0;
    auto vars = std::make_shared<Params>();
    (*vars)["diamond"] = 5;
    // Every optional field gets a value unlike its default (true for false, 0 for -1, an empty
    // text for none), so a field dropped on the way cannot pass unnoticed.
    ArgsProbe* v = UIManager::inst().OpenWindow<ArgsProbe>(ArgsProbe::Args{.rowId = 42,
                                                                           .name = std::string("3201"),
                                                                           .kind = Kind::B,
                                                                           .flag = true,
                                                                           .count = 0,
                                                                           .note = std::string(""),
                                                                           .vars = vars,
                                                                           .action = [&ran] { ++ran; },
                                                                           .list = {3, 1, 2}});
    ASSERT_NE(v, nullptr);
    const ArgsProbe::Args& a = v->args();
    EXPECT_EQ(a.rowId, 42);
    EXPECT_EQ(a.name, "3201");
    EXPECT_EQ(a.kind, Kind::B);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, 0) << "a default-differing value is carried, not replaced by the default";
    EXPECT_EQ(a.note, std::optional<std::string>("")) << "an empty text given is not an absent one";
    EXPECT_EQ(a.vars, vars);
    // Calling an empty std::function throws, so the test stops here if the action was lost.
    ASSERT_TRUE(a.action);
    a.action();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(a.list, (std::vector<int>{3, 1, 2}));
    // The same bag a by-name open would carry, under the keys the screens know.
    EXPECT_EQ(v->viewParams->GetInt("id"), 42);
    EXPECT_EQ(v->viewParams->GetString("thingId"), "3201");
    // The enumeration can be read from the bag as its number: Kind::B gives 7.
    EXPECT_EQ(v->viewParams->GetInt("battle_type"), 7);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewArgsTest, LeftOutOptionalFieldsKeepTheirDefaults) {
    // An empty name is accepted: required means that the argument is given, not that it has
    // content.
    ArgsProbe* v =
        UIManager::inst().OpenWindow<ArgsProbe>(ArgsProbe::Args{.rowId = 1, .name = std::string(), .kind = Kind::A});
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->args().flag);
    EXPECT_EQ(v->args().count, -1);
    EXPECT_FALSE(v->args().note);
    EXPECT_FALSE(v->args().vars);
    EXPECT_FALSE(v->viewParams->Contains("note")) << "an empty optional stays out of the bag";
}

TEST_F(ViewArgsTest, OpeningByNameReadsTheBagAndAnEnumerationAsItsNumber) {
    auto p = Complete();
    (*p)[ParamKey::battle_type] = 1;  // a plain number is read as the enumeration
    auto* v = dynamic_cast<ArgsProbe*>(UIManager::inst().OpenFull("ArgsProbe", p));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->args().rowId, 42);
    // The bag from Complete held Kind::B, so A can only come from the plain 1 written over it.
    EXPECT_EQ(v->args().kind, Kind::A);
    EXPECT_EQ(v->args().count, -1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewArgsTest, AMissingOrWronglyTypedArgumentByNameGivesOneLineAndNoView) {
    // One way to spoil a complete bag, with the single error line it must give; what labels the
    // case in a failure message.
    struct Case {
        const char* what;
        std::function<void(Params&)> spoil;
        const char* line;
    };
    // A key that holds null counts as missing, just like a removed key. An optional field is
    // checked too when it is present: a number under hideClose refuses the view and does not fall
    // back to the default.
    const Case cases[] = {
        {"missing", [](Params& p) { p.Remove(ParamKey::id); }, "ArgsProbe: missing argument rowId"},
        {"absent", [](Params& p) { p[ParamKey::thingId] = nullptr; }, "ArgsProbe: missing argument name"},
        {"text for a number", [](Params& p) { p[ParamKey::id] = "42"; },
         "ArgsProbe: argument rowId has the wrong type"},
        {"optional of the wrong type", [](Params& p) { p[ParamKey::hideClose] = 1; },
         "ArgsProbe: argument flag has the wrong type"},
        // Two faults: the first field at fault is named, once.
        {"two missing", [](Params& p) { p.Remove(ParamKey::id), p.Remove(ParamKey::thingId); },
         "ArgsProbe: missing argument rowId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener keeps adding to the same list, and each case expects exactly one line of
        // its own.
        errors.clear();
        auto p = Complete();
        c.spoil(*p);
        EXPECT_EQ(UIManager::inst().OpenWindow("ArgsProbe", p), nullptr);
        EXPECT_EQ(Open(), 0u) << "nothing opens, not even the coming-soon tip";
        // The count is never reset inside the loop, so it also proves that no earlier case built a
        // view.
        EXPECT_EQ(ArgsProbe::made, 0) << "the view is not built";
        EXPECT_EQ(errors, std::vector<std::string>{c.line});
    }
    // The game goes on: the same view opens when asked rightly.
    EXPECT_NE(UIManager::inst().OpenWindow("ArgsProbe", Complete()), nullptr);
}
