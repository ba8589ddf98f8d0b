#include "data/threads/main_thread_notify.h"

#include <algorithm>

#include "platform/mainthread/main_thread.h"

namespace {

// Created, changed and freed on the main thread only; the handle is read by
// posting threads, hence atomic.
TNZMainWindowNode* gNode = nullptr;
int gNodeCount = 0;
std::atomic<std::uintptr_t> gNodeHandle{0};

} // namespace

TNZMainThreadNotify::TNZMainThreadNotify(platform::TNotifyEvent AOnNotify)
{
    TNZMainWindowNode::AddReff(this);
    FOnNotify = std::move(AOnNotify);
}

TNZMainThreadNotify::~TNZMainThreadNotify()
{
    FOnNotify.Clear();
    TNZMainWindowNode::RemoveReff(this);
}

void TNZMainThreadNotify::Notify(bool ForcePost)
{
    if (!ForcePost && platform::IsMainThread()) {
        DoNotify();
        return;
    }
    if (FSignaled.exchange(true)) return;
    // A failed post leaves the mark set: this notifier then stays quiet until
    // a direct DoNotify on the main thread clears it.
    TNZHiddenForm::PostMessage(TNZMainWindowNode::GetHandle(), NZ_MAIN_THREAD_NOTIFY_MESSAGE,
                               reinterpret_cast<std::uintptr_t>(this), 0);
}

void TNZMainThreadNotify::DoNotify()
{
    FSignaled.store(false);
    if (FOnNotify) FOnNotify(this);
}

TNZMainWindowNode::TNZMainWindowNode()
    : FForm(std::make_unique<TNZHiddenForm>([this](platform::TMessage& m) { return HandleMessage(m); }))
{}

void TNZMainWindowNode::AddReff(TNZMainThreadNotify* ANotifyItem)
{
    if (gNodeCount == 0) {
        gNode = new TNZMainWindowNode();
        gNodeHandle.store(gNode->FForm->Handle());
    }
    gNode->FNotifyList.push_back(ANotifyItem);
    ++gNodeCount;
}

void TNZMainWindowNode::RemoveReff(TNZMainThreadNotify* ANotifyItem)
{
    --gNodeCount;
    auto& list = gNode->FNotifyList;
    list.erase(std::remove(list.begin(), list.end(), ANotifyItem), list.end());
    if (gNodeCount == 0) {
        gNodeHandle.store(0);
        delete gNode;
        gNode = nullptr;
    }
}

std::uintptr_t TNZMainWindowNode::GetHandle() { return gNodeHandle.load(); }

bool TNZMainWindowNode::HandleMessage(platform::TMessage& Message)
{
    if (Message.Msg != NZ_MAIN_THREAD_NOTIFY_MESSAGE) return false;
    auto* item = reinterpret_cast<TNZMainThreadNotify*>(Message.WParam);
    // A message for a notifier destroyed meanwhile is dropped.
    if (std::find(FNotifyList.begin(), FNotifyList.end(), item) != FNotifyList.end()) item->DoNotify();
    return true;
}
