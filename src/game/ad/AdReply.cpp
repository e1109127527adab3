#include "ad/AdReply.h"

#include <cctype>

#include "engine/net/PercentEncode.h"

std::string adRequestURL(const std::string& host, const std::string& placementId, unsigned count,
                         const std::string& category) {
    return "https://" + host + "/offerWallApi.aspx?pimg=1&id=" + placementId + "&cnt=" + std::to_string(count) +
           "&cat=" + eng::percentEncode(category) + "&type=xml";
}

bool isPlacementId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The text of the first child element named `name`: its own text and CDATA
// pieces joined, trimmed; empty when there is no such child.
std::string fieldText(const pugi::xml_node& banner, const char* name) {
    const pugi::xml_node field = banner.child(name);
    std::string text;
    for (const pugi::xml_node piece : field.children())
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) text += piece.value();
    return trimmed(text);
}

std::string urlText(const pugi::xml_node& banner, const char* name) {
    std::string url = fieldText(banner, name);
    if (url.size() > AD_MAX_URL_LENGTH) url.clear();
    return url;
}

}  // namespace

std::optional<std::vector<AdItem>> parseAdReply(std::string_view body, pugi::xml_document* keep) {
    pugi::xml_document local;
    pugi::xml_document& doc = keep ? *keep : local;
    // The default options read no DTD: a document type declaration is skipped
    // and references to entities it defines stay unexpanded. Read as a
    // fragment, text outside the root element is kept, so it can be refused.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_fragment);
    // Well-formed: exactly one root element and no text beside it.
    int elements = 0, texts = 0;
    for (const pugi::xml_node n : doc.children()) {
        elements += n.type() == pugi::node_element;
        texts += n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
    }
    if (!parsed || elements != 1 || texts != 0) {
        doc.reset();
        return std::nullopt;
    }
    std::vector<AdItem> items;
    for (const pugi::xml_node banner : doc.document_element().children("banner")) {
        AdItem item;
        item.title = fieldText(banner, "title");
        item.description = fieldText(banner, "desc");
        item.imageURL = urlText(banner, "urlImg");
        item.URL = urlText(banner, "urlApp");
        item.categories = fieldText(banner, "categories");
        item.revenueType = fieldText(banner, "revenueType");
        item.revenueRate = fieldText(banner, "revenueRate");
        item.androidPackage = fieldText(banner, "androidPackage");
        items.push_back(std::move(item));
    }
    return items;
}
