/*
 * Drives the view manager with a null renderer and a real root: stacking, the dimming layer, back
 * and outside taps, the frame update, and the freeing of closed views. Probe views note their
 * calls in a shared log and in counters; the tests open them through UIManager, send taps through
 * the root or time through Update, and read back the results. Closing has two steps the tests rely
 * on: a view leaves the stack and the screen at once and is parked, and the manager's next Update
 * frees it. ColorSetting's filter is checked on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Root.h"
#include "game/view/BaseView.h"
#include "game/view/ColorSetting.h"
#include "game/view/UIManager.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/data/DataNotification.h"

namespace {
// One log for all probes, so the order of calls across different views can be compared. The
// fixture clears it before each test.
std::vector<std::string> g_log;

// A view over a plain component, optionally with a close button, that records its calls.
class Probe : public BaseView<engine::ui::GComponent> {
public:
    // The interests are names of data types; a change sent for one of them makes the view refresh
    // at its next Update.
    Probe(std::string name, bool withClose, std::vector<std::string> interests = {})
        : name_(std::move(name)), withClose_(withClose), interests_(std::move(interests)) {}
    // The pointer leads into name_, so it is good only as long as the view lives.
    const char* ClassName() const override { return name_.c_str(); }
    std::vector<std::string> DataInterests() override { return interests_; }
    void Update() override {
        // The base call carries out a refresh that is waiting after a data change. Without it
        // SetData would not run again.
        BaseView::Update();
        ++updates;
    }
    void TimeProgress() override {
        ++ticks;
        g_log.push_back(name_ + ".TimeProgress");
    }
    int updates = 0, ticks = 0, setData = 0;

protected:
    engine::ui::GComponent* InitUI() override {
        g_log.push_back(name_ + ".InitUI");
        auto c = std::make_unique<engine::ui::GComponent>();
        c->SetSize(400, 300);
        if (withClose_) {
            auto b = std::make_unique<engine::ui::GButton>();
            // The manager's outside tap depends on this child: a view with a closeBtn stays open,
            // one without is closed.
            b->SetName("closeBtn");
            b->SetSize(60, 60);
            c->AddChild(std::move(b));
        }
        return static_cast<engine::ui::GComponent*>(Own(std::move(c)));
    }
    void BeforeData() override { g_log.push_back(name_ + ".BeforeData"); }
    void SetData() override {
        ++setData;
        g_log.push_back(name_ + ".SetData");
    }
    void AfterData() override { g_log.push_back(name_ + ".AfterData"); }
    void Handle() override { g_log.push_back(name_ + ".Handle"); }

private:
    std::string name_;
    bool withClose_;
    std::vector<std::string> interests_;
};

class Views : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        engine::SetMainRenderer(&renderer);
        root = std::make_unique<engine::ui::Root>();
        engine::ui::Root::SetMain(root.get());
    }
    void TearDown() override {
        // The managers are reset first, while the root and renderer that open views were shown
        // with still stand.
        UIManager::Reset();
        NotifyCenter::Reset();
        DataNotification::Reset();
        engine::ui::Root::SetMain(nullptr);
        root.reset();
        engine::SetMainRenderer(nullptr);
    }
    // The probe is built here, where its arguments are known, and waits in a static that the
    // lambda reaches without a capture. The factory moves it out, so one registration serves one
    // open; a second open by the same name would get a null pointer. The returned pointer does not
    // own the view: once closed, the view is freed by the next UIManager Update.
    Probe* OpenProbe(const std::string& name, bool window, bool withClose) {
        static std::unique_ptr<Probe> next;
        next = std::make_unique<Probe>(name, withClose);
        UIManager::RegisterView(name, [] { return std::move(next); });
        IView* v = window ? UIManager::inst().OpenWindow(name) : UIManager::inst().OpenFull(name);
        return static_cast<Probe*>(v);
    }
    // A tap is a press and a release at the same point. No frame loop runs here, so the toolkit's
    // delayed disposal has to be flushed by hand.
    void TapCorner() {  // outside any centred window
        for (auto t : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
            engine::PointerEvent e;
            e.type = t;
            e.pos = {10, 10};
            root->HandlePointer(e);
        }
        engine::ui::GObject::FlushDisposed();
    }
    // A place among the stage's children, where a higher number lies further in front and -1 means
    // not on the stage.
    int IndexOf(IView* v) { return root->Stage().GetChildIndex(*v->GetUI()); }
    int ModalIndex() { return root->Stage().GetChildIndex(root->ModalLayer()); }

    engine::NullRenderer renderer;
    std::unique_ptr<engine::ui::Root> root;
};
}  // namespace

TEST_F(Views, InitRunsItsStepsInOrderBeforeTheViewIsShown) {
    OpenProbe("A", false, false);
    // TimeProgress already runs once as part of opening, without waiting for the first second to
    // pass.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.InitUI", "A.BeforeData", "A.SetData", "A.AfterData", "A.Handle",
                                               "A.TimeProgress"}));
}

TEST_F(Views, ModalLayerSitsDirectlyBeneathTheTopViewAndDimsOnlyUnderAWindow) {
    auto& modal = root->ModalLayer();
    // What darkens the screen is the colour's alpha times the layer's own alpha, so a zero in
    // either gives full light.
    auto dims = [&] { return modal.GetColor().a * modal.Alpha(); };
    auto* full = OpenProbe("Full", false, true);
    // One less than the view's index means directly beneath it, with nothing between the two.
    EXPECT_EQ(ModalIndex(), IndexOf(full) - 1);
    EXPECT_EQ(dims(), 0.0f);  // a full view is shown in full light
    auto* win = OpenProbe("Win", true, true);
    EXPECT_EQ(ModalIndex(), IndexOf(win) - 1);
    EXPECT_LT(IndexOf(full), ModalIndex());
    EXPECT_FLOAT_EQ(dims(), 0.8f);
    // Opening has already run both calls, so the counters start again from zero to show what
    // closing the window adds.
    full->updates = full->ticks = 0;
    UIManager::inst().CloseCurrent();
    EXPECT_EQ(ModalIndex(), IndexOf(full) - 1);
    EXPECT_EQ(dims(), 0.0f);
    EXPECT_EQ(full->updates, 1);  // refreshed at once as the new top
    EXPECT_EQ(full->ticks, 1);
    OpenProbe("Win2", true, true);
    auto* over = OpenProbe("Full2", false, true);  // a full view over a window dims nothing either
    EXPECT_EQ(ModalIndex(), IndexOf(over) - 1);
    EXPECT_EQ(dims(), 0.0f);
    UIManager::inst().CloseAll();
    EXPECT_FALSE(root->ModalShown());
}

TEST_F(Views, AViewsOwnMeaningForBackKeepsItAndAWindowOverItIsCancelledAsUsual) {
    // Returning true from Back says the view has dealt with it, so the manager leaves the view
    // open.
    struct Asking : Probe {
        Asking() : Probe("Asking", false) {}
        int asked = 0;
        bool Back() override { return ++asked, true; }
    };
    static std::unique_ptr<Asking> next;
    next = std::make_unique<Asking>();
    UIManager::RegisterView("Asking", [] { return std::move(next); });
    auto* asking = static_cast<Asking*>(UIManager::inst().OpenFull("Asking"));
    UIManager::inst().CloseCurrentAsCancel();
    EXPECT_EQ(asking->asked, 1);
    ASSERT_EQ(UIManager::inst().openedViewStack().size(), 1u);
    OpenProbe("Tip", true, false);
    // Now the tip is on top, and it has no Back of its own, so it is closed in the usual way.
    UIManager::inst().CloseCurrentAsCancel();
    ASSERT_EQ(UIManager::inst().openedViewStack().size(), 1u);
    EXPECT_EQ(UIManager::inst().openedViewStack().back().get(), asking);
    // The count is still 1: the second cancel went to the top view alone and was not passed on to
    // the one below.
    EXPECT_EQ(asking->asked, 1);
}

TEST_F(Views, TapOutsideClosesOnlyViewsWithoutACloseButton) {
    OpenProbe("Tip", true, false);
    TapCorner();
    EXPECT_TRUE(UIManager::inst().openedViewStack().empty());

    auto* dialog = OpenProbe("Dialog", true, true);
    // Makes sure the layer is on the stage, or the tap would hit nothing and the dialog would stay
    // open for the wrong reason.
    ASSERT_NE(ModalIndex(), -1);
    TapCorner();
    // The dialog's component is used on the next line, so the test must stop if the tap closed it.
    ASSERT_EQ(UIManager::inst().openedViewStack().size(), 1u);
    root->Click(*dialog->GetUI()->GetChild("closeBtn"));
    engine::ui::GObject::FlushDisposed();
    EXPECT_TRUE(UIManager::inst().openedViewStack().empty());
}

TEST_F(Views, TickComesOnceASecondAndDropsTheExcess) {
    auto* v = OpenProbe("A", false, false);
    // Clears the tick that came with opening.
    v->ticks = 0;
    UIManager::inst().Update(0.98f);
    EXPECT_EQ(v->ticks, 0);
    // Neither step is a full second, but together they make 0.98 + 0.05 = 1.03, so one tick is
    // due.
    UIManager::inst().Update(0.05f);
    EXPECT_EQ(v->ticks, 1);
    UIManager::inst().Update(0.96f);  // would tick if 0.03 had been kept
    EXPECT_EQ(v->ticks, 1);
}

TEST_F(Views, HiddenViewsGetNeitherCall) {
    auto* v = OpenProbe("A", false, false);
    v->updates = v->ticks = 0;
    v->Visible(false);
    // Long enough for a tick, so a count of zero comes from the hiding and not from too short a
    // time.
    UIManager::inst().Update(1.5f);
    EXPECT_EQ(v->updates, 0);
    EXPECT_EQ(v->ticks, 0);
}

TEST_F(Views, ManySavesInOneFrameRefreshOnceAndNotAfterClosing) {
    // The same hand-over through a static as in OpenProbe, repeated because that helper passes no
    // interests.
    static std::unique_ptr<Probe> next;
    next = std::make_unique<Probe>("Watcher", false, std::vector<std::string>{"User", "Hero"});
    UIManager::RegisterView("Watcher", [] { return std::move(next); });
    auto* v = static_cast<Probe*>(UIManager::inst().OpenFull("Watcher"));
    int before = v->setData;
    // Three changes of two types, all before the next Update, must end in one refresh.
    for (const char* t : {"User", "Hero", "User"}) DataNotification::Inst().SendDataChange(t);
    EXPECT_EQ(v->setData, before);  // never inside the save
    v->ticks = 0;
    // The first Update does the waiting refresh and the second finds nothing left to do, so
    // setData grows by 1. The refresh also brings one TimeProgress, though no time was counted.
    v->Update();
    v->Update();
    EXPECT_EQ(v->setData, before + 1);
    EXPECT_EQ(v->ticks, 1);
    // Called by hand on a view that is still on the stack, which shows that BeforeClose alone is
    // enough to end the refreshes.
    v->BeforeClose();
    DataNotification::Inst().SendDataChange("User");
    v->Update();
    EXPECT_EQ(v->setData, before + 1);
}

TEST_F(Views, ClosedViewsLeaveTheRegistriesWhenFreedAtTheEndOfTheFrame) {
    static std::unique_ptr<Probe> next;
    next = std::make_unique<Probe>("Watcher", false, std::vector<std::string>{"User"});
    UIManager::RegisterView("Watcher", [] { return std::move(next); });
    UIManager::inst().OpenFull("Watcher");
    EXPECT_FALSE(DataNotification::Inst().notifyMap().empty());
    UIManager::inst().CloseAll();
    EXPECT_TRUE(UIManager::inst().openedViewStack().empty());
    ASSERT_EQ(UIManager::inst().parkedViews().size(), 1u);
    // Far less than a second: freeing parked views happens in each Update and does not wait for a
    // tick.
    UIManager::inst().Update(0.01f);
    EXPECT_TRUE(UIManager::inst().parkedViews().empty());
    // Both registries must lose the entries themselves when the view is freed, or a later message
    // could reach a view that no longer exists.
    EXPECT_TRUE(DataNotification::Inst().notifyMap().empty());
    EXPECT_TRUE(NotifyCenter::GlobalCenter().notifyMap().empty());
    EXPECT_FALSE(root->ModalShown());
}

// Needs no fixture: the components are never put on a stage. Add hands each child to its parent
// and returns a reference, so the children live as long as top.
TEST(ColourFilter, ReachesTextsAndImagesInsideNestedComponentsOnly) {
    engine::ui::GComponent top;
    auto& text = top.Add(std::make_unique<engine::ui::GTextField>());
    auto& shape = top.Add(std::make_unique<engine::ui::GGraph>());
    auto& inner = top.Add(std::make_unique<engine::ui::GComponent>());
    auto& innerText = inner.Add(std::make_unique<engine::ui::GTextField>());
    ColorSetting setting;
    setting.Apply(&top);  // neutral 50s: nothing changes
    EXPECT_FALSE(text.ColorFilter());
    // One value away from the neutral 50 is enough for a filter to be set.
    setting.filters = {100, 50, 50, 50};
    setting.Apply(&top);
    ASSERT_TRUE(text.ColorFilter());
    EXPECT_FLOAT_EQ(text.ColorFilter()->m[4], 1.0f);  // the strongest brightening
    // The text inside the nested component is reached as well, so Apply goes down the whole tree
    // and not just through the direct children.
    ASSERT_TRUE(innerText.ColorFilter());
    EXPECT_FALSE(shape.ColorFilter());
    // The container gets no filter of its own; it is set on the texts and images inside.
    EXPECT_FALSE(top.ColorFilter());
}

namespace {
// A window whose OK button closes it and then goes on using itself, as confirmation and reward
// dialogs do.
class SelfClosing : public Probe {
public:
    SelfClosing() : Probe("SelfClosing", true) {}
    std::string afterClose;

protected:
    // Adds a second button to the component that Probe has built and already owns, so it returns
    // the same pointer and does not call Own again.
    engine::ui::GComponent* InitUI() override {
        auto* c = Probe::InitUI();
        auto ok = std::make_unique<engine::ui::GButton>();
        ok->SetName("okBtn");
        ok->SetSize(80, 40);
        ok->SetPosition(100, 100);
        c->AddChild(std::move(ok));
        return c;
    }
    // InitUI has run by now, so ui and its okBtn can be reached. The handler holds this and reads
    // members after CloseCurrent, which works because the closed view is parked and not destroyed
    // on the spot.
    void BeforeData() override {
        ui->GetChild("okBtn")->onClick.Set([this] {
            UIManager::inst().CloseCurrent();
            // Still here: the manager parked the view; its component is off the screen.
            afterClose = std::string(ClassName()) + (ui->OnStage() ? " on stage" : " off stage");
        });
    }
};
}  // namespace

TEST_F(Views, AViewClosedInItsOwnHandlerLivesUntilTheEndOfTheFrame) {
    UIManager::RegisterView("SelfClosing", [] { return std::make_unique<SelfClosing>(); });
    auto* v = static_cast<SelfClosing*>(UIManager::inst().OpenWindow("SelfClosing"));
    ASSERT_TRUE(root->Click(*v->GetUI()->GetChild("okBtn")));
    // This frees what the toolkit had marked for disposal but must not free the view, whose
    // afterClose is read next.
    engine::ui::GObject::FlushDisposed();  // the toolkit's own end of the event
    EXPECT_EQ(v->afterClose, "SelfClosing off stage");
    EXPECT_TRUE(UIManager::inst().openedViewStack().empty());
    ASSERT_EQ(UIManager::inst().parkedViews().size(), 1u);
    // The parked view is the same object that was open, so the pointer taken before the click is
    // still good here. After the Update below it is not.
    EXPECT_EQ(UIManager::inst().parkedViews()[0], v);
    EXPECT_FALSE(root->ModalShown());
    UIManager::inst().Update(0.01f);  // the end of the frame frees it
    EXPECT_TRUE(UIManager::inst().parkedViews().empty());
    EXPECT_TRUE(NotifyCenter::GlobalCenter().notifyMap().empty());
}

TEST_F(Views, ParkedViewsAreNotDrivenBeforeTheyAreFreed) {
    auto* below = OpenProbe("Below", false, true);
    auto* top = OpenProbe("Top", true, true);
    UIManager::inst().CloseCurrent();
    ASSERT_EQ(UIManager::inst().parkedViews().size(), 1u);
    // The index -1 shows that the component has left the stage already, before the view itself is
    // freed.
    EXPECT_EQ(root->Stage().GetChildIndex(*top->GetUI()), -1);  // off the screen at once
    EXPECT_FALSE(top->GetUI()->Visible());
    // Closing the top view has just refreshed this one, so its counter and the log are cleared to
    // leave only what the Update below does.
    below->updates = 0;
    g_log.clear();
    // Update drives the open views, then frees the parked one, which it never drove.
    UIManager::inst().Update(1.5f);
    EXPECT_EQ(below->updates, 1);
    // The step of 1.5 is long enough for a tick, so a driven Top would have logged its own
    // TimeProgress here.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Below.TimeProgress"}));
    EXPECT_TRUE(UIManager::inst().parkedViews().empty());
}

TEST_F(Views, AnUnknownNameIsReportedOnceWithTheViewThatAskedAndAnAnnouncedOneNotAtAll) {
    std::vector<std::string> lines;
    // The listener refers to a local list and the fixture does not remove it, so it has to be
    // taken off before the test ends. Only EXPECT checks stand in between: an ASSERT could return
    // early and leave the listener with a dead reference.
    LogUtils::SetListener([&](LogUtils::Kind kind, std::string_view line) {
        if (kind == LogUtils::Kind::Error) lines.emplace_back(line);
    });
    // Opened first so that there is a view on top to be named as the one that asked.
    OpenProbe("Asker", false, true);
    EXPECT_EQ(UIManager::inst().OpenWindow("NoSuchView"), nullptr);
    EXPECT_EQ(UIManager::inst().OpenFull("NoSuchView"), nullptr);
    // Opening as a window, opening in full and making a view share one memory of reported names:
    // three requests for NoSuchView give a single line.
    EXPECT_EQ(UIManager::MakeView("NoSuchView"), nullptr);
    UIManager::RegisterComingSoon("LaterView");
    EXPECT_EQ(UIManager::inst().OpenWindow("LaterView"), nullptr);
    EXPECT_EQ(UIManager::MakeView("LaterView"), nullptr);
    LogUtils::SetListener(nullptr);
    std::vector<std::string> aboutUs;
    // Keeps just the lines about these two names, so an error about something else does not
    // disturb the count.
    for (const auto& l : lines)
        if (l.find("NoSuchView") != std::string::npos || l.find("LaterView") != std::string::npos) aboutUs.push_back(l);
    ASSERT_EQ(aboutUs.size(), 1u);
    EXPECT_NE(aboutUs[0].find("\"NoSuchView\""), std::string::npos) << aboutUs[0];
    EXPECT_NE(aboutUs[0].find("asked by Asker"), std::string::npos) << aboutUs[0];
    // The line also names the source file the request came from, here this test.
    EXPECT_NE(aboutUs[0].find("ViewFrameworkTest.cpp"), std::string::npos) << aboutUs[0];
    // A real registration wins over the announcement.
    UIManager::RegisterView("LaterView", [] { return std::make_unique<Probe>("LaterView", true); });
    EXPECT_FALSE(UIManager::IsComingSoon("LaterView"));
    EXPECT_NE(UIManager::inst().OpenWindow("LaterView"), nullptr);
}
