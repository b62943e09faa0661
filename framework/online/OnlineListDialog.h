// OnlineListDialog: what the online list dialogs (the score board, the more-games list)
// share. Its frame: the "bg" background sized to a share of the visible area, the title
// centred on its top edge, and `listView`, vertical and bouncing, inside it. Its reply
// handling: a reply is cached in the dialog's store and shown; a failed request shows the
// cache, and the host says why: the service refused the game's credentials (401, 403),
// or, with no cache, there is no network; a dialog may also say its cache may be out of
// date. The reply is outside input: rows are made only for the elements of the wanted
// shape (JsonList).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "framework/online/JsonList.h"
#include "framework/online/ServiceRequest.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/ui/BaseDialogLayer.h"

namespace engine {
namespace ui {
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

class OnlineListDialog : public BaseDialogLayer {
public:
    engine::ui::ListView* getListView() const { return listView; }

protected:
    struct Look {
        float sizeShare;           // of the visible width and height, for the background
        const char* title;         // the title image
        engine::Size listInset;    // the list view is the background's size less this
        float rowHeight;
        std::vector<vorn::online::MemberSpec> members;  // an element's wanted shape
        const char* who;           // names the dialog in the reply's log lines
        bool saysCacheMayBeOld;    // a cache shown after a failed request says it may be out of date
    };

    // The dialog base's initialisation, then the frame; false when either cannot be made.
    bool initList(Look look);

    // Asks for the rows: `request` gets the reply handler. The dialog is kept alive until
    // the reply, which may come after it was closed and removed.
    template <class Store, class Request>
    void requestRows(Request request)
    {
        retain();
        request([this](const vorn::online::ServiceReply& reply) {
            onReply<Store>(reply);
            release();
        });
    }

    // One row, already sized (background width - 50, the row height), for the element at
    // `index` in the reply; the dialog adds it to the list view afterwards.
    virtual void fillRow(engine::ui::Layout* row, const nlohmann::json& element, size_t index) = 0;

private:
    template <class Store>
    void onReply(const vorn::online::ServiceReply& reply)
    {
        vorn::HideLoading();
        Store* cache = Store::getInstance();
        if (reply.succeed) {
            cache->setValue(Store::kCacheKey, reply.text);
            cache->save();
            showRows(reply.text);
            return;
        }
        const std::string cached = cache->getValueString(Store::kCacheKey, "");
        showRows(cached);
        sayWhyItFailed(reply, !cached.empty());
    }
    void showRows(const std::string& text);
    // The host message (and log line) after a failed request, `cached` when the cache was shown.
    void sayWhyItFailed(const vorn::online::ServiceReply& reply, bool cached) const;

    Look look_;
    engine::ui::ListView* listView = nullptr;  // a child of the background
};
