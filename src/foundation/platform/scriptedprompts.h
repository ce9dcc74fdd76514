#pragma once
// A UserPrompts for tests: records every box and answers from a script.
// Installs itself for its lifetime.
#include "foundation/platform/userprompts.h"

#include <QList>

namespace orv {

class ScriptedPrompts : public UserPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // Answers are used in order; when they run out the negative answer of
    // HeadlessPrompts is given.
    void answer(int buttonId) { m_answers.append(buttonId); }

    int messageBox(const MessageRequest& request) override;
    QString applicationTitle() const override { return title; }

    QList<MessageRequest> shown;
    QString title = QStringLiteral("Test");

private:
    QList<int> m_answers;
    UserPrompts* m_previous = nullptr;
};

} // namespace orv
