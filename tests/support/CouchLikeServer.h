// A small CouchDB stand-in for the document store's tests, on a LocalServer: databases made by
// PUT /db (201, or 412 when there), documents read by GET /db/doc and written by PUT /db/doc
// with revision checks (409 for a stale or missing "_rev"), basic authentication when
// credentials are given, and another writer the test can put between a read and a write.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "support/LocalServer.h"

namespace sf::test {

// Answers each HTTP request from a map of databases held in memory. The constructor registers the
// routes, so they exist before Start() begins serving. Each handler takes the mutex, logs the
// request, checks the credentials and only then touches the databases. The test's own calls take
// the same mutex, because the handlers run on the server's threads.
class CouchLikeServer {
public:
    using Database = std::map<std::string, nlohmann::json>;  // document id -> the stored document

    explicit CouchLikeServer(std::string credentials = {}) : m_Credentials(std::move(credentials)) {
        http.server.Put(R"(/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            // Logged ahead of the credential check, so Requests() also lists the calls that were
            // refused.
            m_Requests.push_back("PUT " + req.path);
            if (!Allowed(req, res)) return;
            const std::string name = req.matches[1];
            if (!std::regex_match(name, std::regex("[a-z][a-z0-9_$()+/-]*"))) return Answer(res, 400, "illegal_database_name");
            if (m_Databases.count(name)) return Answer(res, 412, "file_exists");
            m_Databases[name];
            res.status = 201;
            res.set_content(R"({"ok":true})", "application/json");
        });
        http.server.Get(R"(/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            m_Requests.push_back("GET " + req.path);
            if (!Allowed(req, res)) return;
            const auto db = m_Databases.find(req.matches[1]);
            if (db == m_Databases.end()) return Answer(res, 404, "not_found");
            const auto doc = db->second.find(req.matches[2]);
            if (doc == db->second.end()) return Answer(res, 404, "not_found");
            res.set_content(doc->second.dump(), "application/json");
        });
        http.server.Put(R"(/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            m_Requests.push_back("PUT " + req.path);
            if (!Allowed(req, res)) return;
            const auto db = m_Databases.find(req.matches[1]);
            if (db == m_Databases.end()) return Answer(res, 404, "not_found");
            // With exceptions turned off, malformed JSON gives a discarded value, which is not an
            // object and so ends in the 400 below.
            nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object()) return Answer(res, 400, "bad_request");
            const std::string id = req.matches[2];
            auto doc = db->second.find(id);
            // Only a document that exists can be changed by the other writer, so a first write
            // leaves the count as it was. With one write pending and "1-abc" stored, a PUT
            // carrying "1-abc" finds "2-abc" and gets 409; reading again and sending "2-abc"
            // succeeds and stores "3-abc".
            if (doc != db->second.end() && m_OtherWrites > 0) {  // someone else got there first
                --m_OtherWrites;
                doc->second["_rev"] = NextRev(doc->second["_rev"]);
                doc->second["other"] = "writer";
            }
            // A missing "_rev" counts as empty, which matches only a document not stored yet.
            // Creating therefore needs no revision, while sending one for an absent document is a
            // conflict.
            const std::string given = body.value("_rev", "");
            const std::string current = doc == db->second.end() ? "" : doc->second["_rev"].get<std::string>();
            if (given != current) return Answer(res, 409, "conflict");
            body["_id"] = id;
            body["_rev"] = NextRev(current);
            // The body replaces the whole document, so a field the client leaves out, such as
            // "other", is gone.
            db->second[id] = body;
            res.status = 201;
            res.set_content(nlohmann::json{{"ok", true}, {"id", id}, {"rev", body["_rev"]}}.dump(), "application/json");
        });
    }

    bool Start() { return http.Start(); }
    std::string Url() const { return http.Url(""); }

    // The next `count` document writes each find the document changed by someone else.
    void OtherWriterBeforeNextWrites(int count) {
        std::lock_guard lock(m_Mutex);
        m_OtherWrites = count;
    }
    // Later reads and document writes get 404 until the database is PUT again; the request log and
    // the pending other writes stay.
    void DropDatabases() {
        std::lock_guard lock(m_Mutex);
        m_Databases.clear();
    }
    // Returns a copy, so the test can inspect it without the lock while requests go on.
    std::map<std::string, Database> Databases() {
        std::lock_guard lock(m_Mutex);
        return m_Databases;
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

private:
    static void Answer(httplib::Response& res, int status, const char* error) {
        res.status = status;
        res.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
    }
    static std::string NextRev(const nlohmann::json& rev) {
        // stoi stops at the dash, so "2-abc" gives 2 and the result is "3-abc"; an empty revision
        // counts as 0 and gives "1-abc".
        const int n = rev.is_string() && !rev.get<std::string>().empty() ? std::stoi(rev.get<std::string>()) : 0;
        return std::to_string(n + 1) + "-abc";
    }
    // On a mismatch this has already filled in the 401, so the handler just returns.
    bool Allowed(const httplib::Request& req, httplib::Response& res) const {
        if (m_Credentials.empty()) return true;
        const auto colon = m_Credentials.find(':');
        const auto expected =
            httplib::make_basic_authentication_header(m_Credentials.substr(0, colon), m_Credentials.substr(colon + 1));
        if (req.get_header_value("Authorization") == expected.second) return true;
        Answer(res, 401, "unauthorized");
        return false;
    }

    std::string m_Credentials;
    // Guards the databases, the request log and the count of other writes.
    std::mutex m_Mutex;
    std::map<std::string, Database> m_Databases;
    std::vector<std::string> m_Requests;
    int m_OtherWrites = 0;

public:
    LocalServer http;  // last: it stops serving before what the handlers use goes
};

}  // namespace sf::test
