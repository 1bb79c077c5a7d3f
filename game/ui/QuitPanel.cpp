/*
 * Ends the application on request and publishes the dialog's methods by name; showing and hiding
 * come from Panel.
 */
#include "game/ui/QuitPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

QuitPanel* QuitPanel::Instance = nullptr;

void QuitPanel::OnDestroy()
{
    // Leaves Instance alone when it already points to another panel.
    if (Instance == this) Instance = nullptr;
}

void QuitPanel::Quit()
{
    qm::Log::Info("QUIT");
    qm::Application::Quit();
}

void QuitPanel::Describe(qm::FieldTable<QuitPanel>& f)
{
    f.Base<Panel>()
        .Field("messageText", &QuitPanel::messageText)
        .Method("Quit", &QuitPanel::Quit)
        .Method("SetUp", &QuitPanel::SetUp);
}

QM_COMPONENT(QuitPanel)
