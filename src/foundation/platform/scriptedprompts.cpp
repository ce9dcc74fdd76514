#include "foundation/platform/scriptedprompts.h"

namespace orv {

ScriptedPrompts::ScriptedPrompts() : m_previous(&userPrompts())
{
    setUserPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // HeadlessPrompts is never installed explicitly; put back what was.
    setUserPrompts(dynamic_cast<HeadlessPrompts*>(m_previous) ? nullptr : m_previous);
}

int ScriptedPrompts::messageBox(const MessageRequest& request)
{
    shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return HeadlessPrompts::negativeAnswer(request.flags);
}

} // namespace orv
