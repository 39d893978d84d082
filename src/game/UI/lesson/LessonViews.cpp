/*
 * Registers both lesson screens by name; LessonView opens the detail screen with the same string
 * used here.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/lesson/LessonDetailView.h"
#include "game/UI/lesson/LessonView.h"

void RegisterLessonViews() {
    UIManager::RegisterView("LessonView", [] { return std::make_unique<LessonView>(); });
    UIManager::RegisterView("LessonDetailView", [] { return std::make_unique<LessonDetailView>(); });
}
