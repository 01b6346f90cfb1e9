/*
 * Renders the reminder plan as indented JSON and hands the text to the storage in one piece.
 * Building the text is separate from writing it, so ToJson works without a storage.
 */
#include "NotificationPlanFile.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/IStorage.h"

namespace platform::sim {

std::string NotificationPlanFile::FormatTime(const LocalDateTime& when) {
    char text[32];
    // Zero padding keeps the text at a fixed width, as in "2031-03-07 09:05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", when.year, when.month, when.day, when.hour, when.minute);
    return text;
}

std::string NotificationPlanFile::ToJson(const std::vector<NotificationChannel>& channels,
                                         const std::vector<PlannedNotification>& plan) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    nlohmann::ordered_json channel = nlohmann::ordered_json::object();
    if (!channels.empty()) {
        // The file has room for one channel, and the last in the list is taken; with no channels
        // the object stays empty.
        const NotificationChannel& c = channels.back();
        channel["id"] = c.id;
        channel["name"] = c.name;
        channel["description"] = c.description;
        channel["importance"] = c.importance;
    }
    root["channel"] = channel;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Each inner list of key and value pairs becomes an object; the channel id is left out.
    for (const auto& n : plan) list.push_back({{"title", n.title}, {"text", n.text}, {"at", FormatTime(n.when)}});
    root["notifications"] = list;
    return root.dump(2) + "\n";
}

bool NotificationPlanFile::Write(IStorage& storage, const std::vector<NotificationChannel>& channels,
                                 const std::vector<PlannedNotification>& plan) {
    return storage.WriteAtomic(FILE_NAME, ToJson(channels, plan));
}

}  // namespace platform::sim
