// The document store on a CouchDB server, through its document API over HTTP(S):
// a database per collection, a CouchDB document per document.
//
//   read    GET /db/doc           200: the document (its fields less CouchDB's own "_" ones);
//                                 404: it does not exist (nor, maybe, its database)
//   set     PUT /db               made when missing (201 made, 412 already there)
//           GET /db/doc           the current revision, when there is one
//           PUT /db/doc           the fields, with "_rev" when the document exists
//   update  the same, the fields merged into what the document holds; a missing document fails
//
// A 409 (someone wrote the document between our read and our write) is retried once from a
// fresh read; a second 409 fails the write. A database is made once a run; a write that finds
// it gone (deleted on the server) makes it again, once.
//
// Database names: CouchDB takes only names that start with a lower-case letter and hold
// lower-case letters, digits and _ $ ( ) + - /. A collection's name (a device identifier may
// begin with a digit or hold capitals) becomes "skyfire_" followed by the name with each
// lower-case letter and digit kept and every other byte written as '_' and two lower-case hex
// digits: "3fA" -> "skyfire_3f_41", "a_b" -> "skyfire_a_5fb". Every '_' after the prefix starts
// an escape, so two collections never share a database. Names that come out longer than
// CouchDB's 238 characters are refused.
//
// Credentials ("user:password") go as basic authentication and are never logged. Basic
// authentication is the password in clear, so a store given credentials takes only an https
// address, or a plain http one on this machine (a local server); any other fails every
// operation without sending anything.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/services/DocumentStore.h"

namespace sf {

struct HttpRequest;

class CouchDocumentStore : public DocumentStore {
public:
    CouchDocumentStore(std::string serverUrl, std::string userPassword);

    static constexpr std::size_t kMaxDatabaseName = 238;
    // The database a collection lives in; empty when the name cannot be one.
    static std::string DatabaseName(std::string_view collection);

    double timeoutSeconds = 15;  // each request

    void Read(const std::string& collection, const std::string& id, ReadDone done) override;
    void Set(const std::string& collection, const std::string& id, DocumentFields fields, WriteDone done) override;
    void Update(const std::string& collection, const std::string& id, DocumentFields fields,
                WriteDone done) override;

private:
    struct Write;
    void StartWrite(const std::string& collection, const std::string& id, DocumentFields fields, bool merge,
                    WriteDone done);
    void EnsureDatabase(const std::shared_ptr<Write>& write);
    void ReadThenPut(const std::shared_ptr<Write>& write);
    void Put(const std::shared_ptr<Write>& write, nlohmann::json body);
    HttpRequest Request(const char* method, std::string url) const;
    bool RefusedNow(const std::function<void(const std::string&)>& fail) const;
    std::string DocumentUrl(const std::string& database, const std::string& id) const;

    std::string m_Url;  // without a trailing '/'
    std::string m_Refused;  // why nothing is sent; empty when the address may be used
    std::string m_UserPassword;
    std::set<std::string> m_KnownDatabases;  // made or found this run (main thread only)
};

}  // namespace sf
