/*
 * Stores documents on a CouchDB server, with each operation run as asynchronous HTTP requests.
 * Read is a single GET. Set and Update share one path: StartWrite checks the names, EnsureDatabase
 * makes the database unless it is already known, ReadThenPut fetches the current revision, and Put
 * writes on top of it. A shared Write record travels down that path with the fields, the retry
 * state and the callback. The request callbacks hold the store by shared pointer, so it must be
 * owned by one, and it stays alive until they have run.
 */
#include "engine/services/CouchDocumentStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Continuations.h"
#include "engine/net/Http.h"

namespace sf {
namespace {

bool Reserved(const std::string& field) { return !field.empty() && field[0] == '_'; }

// The answer's JSON object, or a discarded value when it is not one.
nlohmann::json ParseObject(const std::string& body) {
    // The false argument turns parse exceptions off, so malformed text comes back discarded. Valid
    // JSON that is no object, such as [1], is turned into the same value, leaving callers one
    // check to make.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() ? j : nlohmann::json(nlohmann::json::value_t::discarded);
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A plain http address of this machine: what a password may go to in clear.
bool LocalPlainHttp(const std::string& url) {
    if (!StartsWithNoCase(url, "http://")) return false;
    std::string host = url.substr(7, url.find_first_of("/?#", 7) - 7);
    // User information comes before the last '@' and must not be mistaken for the host.
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // Tested before the port is cut off, because cutting at the first ':' would break an IPv6
    // literal.
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The digits-and-dots test keeps out a host name that merely begins with "127.".
    const bool loopbackAddress = host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || loopbackAddress;
}

std::string Failure(const char* what, const HttpResponse& r) { return fmt::format("{0}: {1}", what, r.ErrorText()); }

}  // namespace

// One Set or Update on its way through the requests. It is shared by the callbacks, so the retry
// state survives from one attempt to the next.
struct CouchDocumentStore::Write {
    std::string database;
    std::string url;
    DocumentFields fields;
    bool merge = false;
    int conflicts = 0;
    bool databaseMadeAgain = false;
    WriteDone done;

    void Finish(std::string error) const {
        if (done) done(DocumentWriteResult{std::move(error)});
    }
};

CouchDocumentStore::CouchDocumentStore(std::string serverUrl, std::string userPassword)
    : m_Url(std::move(serverUrl)), m_UserPassword(std::move(userPassword)) {
    while (!m_Url.empty() && m_Url.back() == '/') m_Url.pop_back();
    // Decided once here and kept in m_Refused, which Read and StartWrite consult before sending.
    // Without credentials any address is accepted.
    if (!m_UserPassword.empty() && !StartsWithNoCase(m_Url, "https://") && !LocalPlainHttp(m_Url)) {
        m_Refused = "the store's credentials go only to an https address or to this machine";
    }
}

// Returns true when the caller must stop. The failure is posted with its own copy of the message,
// so it does not depend on the store still existing.
bool CouchDocumentStore::RefusedNow(const std::function<void(const std::string&)>& fail) const {
    if (m_Refused.empty()) return false;
    Continuations::Post([fail, error = m_Refused] { fail(error); });
    return true;
}

std::string CouchDocumentStore::DatabaseName(std::string_view collection) {
    if (collection.empty()) return {};
    std::string name = "skyfire_";
    for (const char c : collection) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += c;
        } else {
            // An escape takes three characters: "Ab" becomes "skyfire__41b". Since '_' is itself
            // escaped, as _5f, different collections cannot give the same name.
            name += fmt::format("_{0:02x}", static_cast<unsigned char>(c));
        }
    }
    // The prefix uses 8 of the 238 characters, leaving 230 for a name without escapes. A longer
    // result is refused, not cut, since cutting could make two collections share a database.
    return name.size() <= kMaxDatabaseName ? name : std::string();
}

std::string CouchDocumentStore::DocumentUrl(const std::string& database, const std::string& id) const {
    return m_Url + "/" + database + "/" + Http::Escape(id);
}

HttpRequest CouchDocumentStore::Request(const char* method, std::string url) const {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.userPassword = m_UserPassword;
    request.timeoutSeconds = timeoutSeconds;
    // Connecting gets at most 5 seconds and never more than the whole request: a 15 second timeout
    // gives 5, a 3 second one gives 3.
    request.connectTimeoutSeconds = std::min(5.0, timeoutSeconds);
    request.headers = {{"Accept", "application/json"}};
    return request;
}

void CouchDocumentStore::Read(const std::string& collection, const std::string& id, ReadDone done) {
    if (RefusedNow([done](const std::string& error) {
            if (done) done(DocumentSnapshot{false, {}, error});
        }))
        return;
    const std::string database = DatabaseName(collection);
    if (database.empty() || id.empty()) {
        Continuations::Post([done] {
            if (done) done(DocumentSnapshot{false, {}, "not a collection or document name the store can keep"});
        });
        return;
    }
    auto self = shared_from_this();
    Http::Send(Request("GET", DocumentUrl(database, id)), [self, done](const HttpResponse& r) {
        DocumentSnapshot snapshot;
        // A 404 is an answer, not a failure: the snapshot has no error and exists is false.
        if (r.error.empty() && r.status == 404) {
            snapshot.exists = false;
        } else if (!r.ok()) {
            snapshot.error = Failure("the document could not be read", r);
        } else {
            const nlohmann::json j = ParseObject(r.body);
            if (j.is_discarded()) {
                snapshot.error = "the document store answered with no document";
            } else {
                snapshot.exists = true;
                for (const auto& [key, value] : j.items()) {
                    if (!Reserved(key)) snapshot.fields[key] = value;
                }
            }
        }
        if (done) done(snapshot);
    });
}

void CouchDocumentStore::Set(const std::string& collection, const std::string& id, DocumentFields fields,
                             WriteDone done) {
    StartWrite(collection, id, std::move(fields), false, std::move(done));
}

void CouchDocumentStore::Update(const std::string& collection, const std::string& id, DocumentFields fields,
                                WriteDone done) {
    StartWrite(collection, id, std::move(fields), true, std::move(done));
}

void CouchDocumentStore::StartWrite(const std::string& collection, const std::string& id, DocumentFields fields,
                                    bool merge, WriteDone done) {
    auto write = std::make_shared<Write>();
    write->database = DatabaseName(collection);
    write->fields = std::move(fields);
    write->merge = merge;
    write->done = std::move(done);
    // Write is filled in before this test because the refusal is reported through its callback.
    if (RefusedNow([write](const std::string& error) { write->Finish(error); })) return;
    std::string refused;
    if (write->database.empty() || id.empty()) refused = "not a collection or document name the store can keep";
    for (const auto& [key, value] : write->fields) {
        // CouchDB keeps names that begin with '_' for itself ("_rev" would change the revision).
        if (Reserved(key) || key.empty()) refused = fmt::format("the field name '{0}' cannot be stored", key);
    }
    if (!refused.empty()) {
        Continuations::Post([write, refused] { write->Finish(refused); });
        return;
    }
    write->url = DocumentUrl(write->database, id);
    if (m_KnownDatabases.count(write->database)) {
        // Still through the queue, so a caller never sees its continuation inside its own call.
        Continuations::Post([self = shared_from_this(), write] {
            // The store passes through the queue as a base pointer, so it is cast back to reach
            // the private method.
            static_cast<CouchDocumentStore&>(*self).ReadThenPut(write);
        });
    } else {
        EnsureDatabase(write);
    }
}

// Sends the PUT without asking first whether the database exists, so two writes racing to make it
// both succeed.
void CouchDocumentStore::EnsureDatabase(const std::shared_ptr<Write>& write) {
    auto self = std::static_pointer_cast<CouchDocumentStore>(shared_from_this());
    Http::Send(Request("PUT", m_Url + "/" + write->database), [self, write](const HttpResponse& r) {
        // 412: it was there already.
        if (r.error.empty() && (r.status == 201 || r.status == 202 || r.status == 412)) {
            // Remembered only after the server has confirmed it, so a failed attempt leaves the
            // next write to try again.
            self->m_KnownDatabases.insert(write->database);
            self->ReadThenPut(write);
        } else {
            write->Finish(Failure("the collection could not be made", r));
        }
    });
}

void CouchDocumentStore::ReadThenPut(const std::shared_ptr<Write>& write) {
    auto self = std::static_pointer_cast<CouchDocumentStore>(shared_from_this());
    Http::Send(Request("GET", write->url), [self, write](const HttpResponse& r) {
        nlohmann::json body = nlohmann::json::object();
        // The document or its whole database may be missing. An update ends here, while a set goes
        // on without a revision, and Put deals with a missing database.
        if (r.error.empty() && r.status == 404) {
            if (write->merge) {
                write->Finish("the document to update does not exist");
                return;
            }
        } else if (!r.ok()) {
            write->Finish(Failure("the document could not be read", r));
            return;
        } else {
            const nlohmann::json current = ParseObject(r.body);
            if (current.is_discarded() || !current.contains("_rev") || !current["_rev"].is_string()) {
                write->Finish("the document store answered with no revision");
                return;
            }
            if (write->merge) {
                // An update starts from the whole stored document, so fields it does not name
                // survive. The identifier is dropped because the URL already carries it.
                body = current;
                body.erase("_id");
            }
            // CouchDB accepts a change to an existing document only with its current revision. A
            // set needs it too, although its old fields are left out.
            body["_rev"] = current["_rev"];
        }
        // The merge is one level deep: {a:1, b:2} updated with {b:3} gives {a:1, b:3}, and a
        // nested object is replaced whole.
        for (const auto& [key, value] : write->fields) body[key] = value;
        self->Put(write, std::move(body));
    });
}

void CouchDocumentStore::Put(const std::shared_ptr<Write>& write, nlohmann::json body) {
    HttpRequest request = Request("PUT", write->url);
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body.dump();
    auto self = std::static_pointer_cast<CouchDocumentStore>(shared_from_this());
    Http::Send(std::move(request), [self, write](const HttpResponse& r) {
        if (r.error.empty() && (r.status == 201 || r.status == 202)) {
            // An empty error means success.
            write->Finish({});
        } else if (r.error.empty() && r.status == 409 && write->conflicts++ == 0) {
            self->ReadThenPut(write);  // written meanwhile: once more on the newer revision
        } else if (r.error.empty() && r.status == 404 && !write->databaseMadeAgain) {
            // The database went since we made it (deleted on the server): make it again.
            write->databaseMadeAgain = true;
            // Forgotten first, so that writes started in the meantime also go through
            // EnsureDatabase. The flag set above keeps a database that keeps vanishing from
            // causing an endless loop.
            self->m_KnownDatabases.erase(write->database);
            self->EnsureDatabase(write);
        } else {
            write->Finish(Failure("the document could not be written", r));
        }
    });
}

}  // namespace sf
