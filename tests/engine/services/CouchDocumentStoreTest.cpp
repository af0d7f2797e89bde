/*
 * Runs the document store against small local HTTP servers and checks what it stores, what it
 * reports and which requests it makes. An operation starts a request and its answer comes back
 * through a continuation that runs in a world frame, so the fixture's helpers step the world until
 * the answer is there and then return it like a plain call. Settings, requests and waiting
 * continuations are shared by the whole process, which is why the fixture clears them around each
 * test. Server-side state is then compared with what the store claimed.
 */
#include "engine/services/CouchDocumentStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "engine/core/Continuations.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "support/CouchLikeServer.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

using nlohmann::json;

// Steps the world until `ended` holds, at most a few seconds of wall time.
template <class Pred>
bool StepUntil(test::TestWorld& world, Pred ended) {
    // A steady clock keeps the limit right when the system time is changed. The short sleep in the
    // loop leaves the server and network threads time to work between frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ended() && std::chrono::steady_clock::now() < end) {
        world.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so an answer that came in the last frame before the limit still counts.
    return ended();
}

class CouchDocumentStoreTest : public ::testing::Test {
protected:
    // Settings or continuations left by another test would otherwise act on this one's world.
    void SetUp() override {
        ServiceSettings::Reset();
        Continuations::Discard();
    }
    void TearDown() override {
        // Requests are cancelled before the continuations are discarded; in the other order one
        // still running could queue another afterwards. The world is a member, so it is still
        // alive here.
        Http::CancelAll();
        Continuations::Discard();
        ServiceSettings::Reset();
    }

    std::shared_ptr<CouchDocumentStore> Store(const std::string& url, const std::string& credentials = {}) {
        auto store = std::make_shared<CouchDocumentStore>(url, credentials);
        // Short enough that an operation of several requests to a silent server ends well within
        // StepUntil's five seconds.
        store->timeoutSeconds = 0.5;
        return store;
    }
    // Runs one write to its end. The callback refers to the local `result`, so this must not
    // return while an answer can still arrive, except when the wait has already failed.
    DocumentWriteResult Write(DocumentStore& store, bool update, const std::string& collection,
                              const std::string& id, DocumentFields fields) {
        std::optional<DocumentWriteResult> result;
        auto done = [&](const DocumentWriteResult& r) { result = r; };
        if (update) {
            store.Update(collection, id, std::move(fields), done);
        } else {
            store.Set(collection, id, std::move(fields), done);
        }
        // The callback must not run inside Set or Update, even when the store can refuse at once.
        EXPECT_FALSE(result) << "the continuation waits for a frame";
        EXPECT_TRUE(StepUntil(world, [&] { return result.has_value(); }));
        // Without an answer the caller gets a failed result, so its own checks fail too instead of
        // reading an empty optional.
        return result.value_or(DocumentWriteResult{"no answer"});
    }
    DocumentSnapshot Read(DocumentStore& store, const std::string& collection, const std::string& id) {
        std::optional<DocumentSnapshot> snapshot;
        store.Read(collection, id, [&](const DocumentSnapshot& s) { snapshot = s; });
        EXPECT_TRUE(StepUntil(world, [&] { return snapshot.has_value(); }));
        return snapshot.value_or(DocumentSnapshot{false, {}, "no answer"});
    }

    test::TestWorld world;
};

TEST(CouchDatabaseName, EveryCollectionGetsAValidDatabaseOfItsOwn) {
    struct Case {
        const char* collection;
        const char* database;
    };
    // Lowercase letters and digits stay, and other characters become '_' and two hex digits: 'A'
    // is 0x41, so it gives _41. The underscore is escaped as well, as _5f; otherwise "_41" and "A"
    // would share a database. The prefix makes sure that the name begins with a letter.
    const Case cases[] = {
        {"0f3a9c", "skyfire_0f3a9c"},  // a device identifier that begins with a digit
        {"3fA", "skyfire_3f_41"},
        {"a_b", "skyfire_a_5fb"},
        {"a/b c", "skyfire_a_2fb_20c"},
        {"_41", "skyfire__5f41"},  // not the same as "A"
        {"A", "skyfire__41"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        const std::string name = CouchDocumentStore::DatabaseName(c.collection);
        EXPECT_EQ(name, c.database) << c.collection;
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z][a-z0-9_$()+/-]*"))) << name;
        seen.insert(name);
    }
    // A set drops duplicates, so equal sizes mean that no two collections met in one database.
    EXPECT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(CouchDocumentStore::DatabaseName(""), "");
    // Each 'A' takes three characters, so the name would be 308 long with its prefix. The empty
    // result stands for a collection that cannot be stored.
    EXPECT_EQ(CouchDocumentStore::DatabaseName(std::string(100, 'A')), "") << "longer than CouchDB takes";
}

TEST_F(CouchDocumentStoreTest, SetMakesTheDatabaseAndTheDocumentAndReadGivesItsFieldsBack) {
    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    auto store = Store(couch.Url() + "/");  // a trailing '/' in the setting is fine

    EXPECT_FALSE(Read(*store, "device1", "1.0.0").exists) << "nothing there yet";
    // The space at the end of the field name is deliberate: names must come back exactly as given.
    const DocumentWriteResult made = Write(*store, false, "device1", "1.0.0", {{"Feedback ", "first"}, {"stars", 4}});
    EXPECT_TRUE(made.ok()) << made.error;

    const auto databases = couch.Databases();
    ASSERT_EQ(databases.size(), 1u);
    ASSERT_TRUE(databases.count("skyfire_device1"));
    ASSERT_TRUE(databases.at("skyfire_device1").count("1.0.0"));
    EXPECT_EQ(databases.at("skyfire_device1").at("1.0.0").at("Feedback "), "first");

    const DocumentSnapshot back = Read(*store, "device1", "1.0.0");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(back.exists);
    EXPECT_EQ(back.fields, (DocumentFields{{"Feedback ", "first"}, {"stars", 4}})) << "CouchDB's own fields left out";

    // A second collection's database is made once; a second write to the first one makes none.
    EXPECT_TRUE(Write(*store, false, "device1", "1.0.1", {{"x", 1}}).ok());
    EXPECT_TRUE(Write(*store, false, "device2", "1.0.0", {{"x", 1}}).ok());
    int databasePuts = 0;
    // The pattern must match the whole request and allows one path segment, so it counts the
    // making of databases and not the writing of documents, whose path has a second '/'.
    for (const std::string& r : couch.Requests()) databasePuts += std::regex_match(r, std::regex("PUT /[^/]+"));
    EXPECT_EQ(databasePuts, 2);

    // A database deleted on the server meanwhile is made again.
    couch.DropDatabases();
    // The store has written to this database before, so success here shows that it does not rely
    // on having made it once.
    const DocumentWriteResult again = Write(*store, false, "device1", "1.0.0", {{"Feedback ", "again"}});
    EXPECT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(couch.Databases().at("skyfire_device1").at("1.0.0").at("Feedback "), "again");
}

TEST_F(CouchDocumentStoreTest, UpdateMergesIntoTheDocumentAndSetReplacesIt) {
    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    auto store = Store(couch.Url());
    ASSERT_TRUE(Write(*store, false, "c", "d", {{"a", 1}, {"b", 2}}).ok());

    // Only b is sent; a must survive from the stored document.
    ASSERT_TRUE(Write(*store, true, "c", "d", {{"b", 3}}).ok());
    EXPECT_EQ(Read(*store, "c", "d").fields, (DocumentFields{{"a", 1}, {"b", 3}}));

    ASSERT_TRUE(Write(*store, false, "c", "d", {{"z", "only"}}).ok());
    EXPECT_EQ(Read(*store, "c", "d").fields, (DocumentFields{{"z", "only"}}));
    // Set, Update and Set each add a revision to the same document, so a replacing Set must carry
    // on from the current revision too.
    EXPECT_EQ(couch.Databases().at("skyfire_c").at("d").at("_rev"), "3-abc") << "three revisions of one document";
}

TEST_F(CouchDocumentStoreTest, UpdateOfAMissingDocumentFailsAndWritesNothing) {
    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    auto store = Store(couch.Url());
    const DocumentWriteResult r = Write(*store, true, "c", "nothing", {{"a", 1}});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "the document to update does not exist");
    // The collection's database is there although the update failed; at() would throw without it.
    // What must be missing is the document.
    EXPECT_TRUE(couch.Databases().at("skyfire_c").empty());
}

TEST_F(CouchDocumentStoreTest, AConflictIsRetriedOnceFromAFreshRead) {
    struct Case {
        int otherWrites;
        bool ok;
    };
    // One foreign write spoils the first attempt, and the retry succeeds. Two spoil the retry as
    // well, and then the conflict is reported instead of being tried again.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.otherWrites);
        test::CouchLikeServer couch;
        ASSERT_TRUE(couch.Start());
        auto store = Store(couch.Url());
        ASSERT_TRUE(Write(*store, false, "c", "d", {{"a", 1}}).ok());
        couch.OtherWriterBeforeNextWrites(c.otherWrites);
        const DocumentWriteResult r = Write(*store, true, "c", "d", {{"a", 2}});
        const json stored = couch.Databases().at("skyfire_c").at("d");
        if (c.ok) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(stored.at("a"), 2);
            // A retry that resent the first merge would lose this field, since the other writer
            // added it after the first read.
            EXPECT_EQ(stored.at("other"), "writer") << "the update merged into the other writer's revision";
        } else {
            EXPECT_EQ(r.error, "the document could not be written: HTTP/1.1 409");
            // The other writer left a alone, so 1 shows that neither attempt got through.
            EXPECT_EQ(stored.at("a"), 1);
        }
    }
}

TEST_F(CouchDocumentStoreTest, CredentialsGoAsBasicAuthenticationAndNeverIntoTheLog) {
    test::CouchLikeServer couch("writer:s3cret-pw");
    ASSERT_TRUE(couch.Start());
    // The temporary store lives until the end of the full expression, so it outlasts the waiting
    // inside Write.
    EXPECT_TRUE(Write(*Store(couch.Url(), "writer:s3cret-pw"), false, "c", "d", {{"a", 1}}).ok());
    const DocumentWriteResult refused = Write(*Store(couch.Url(), "writer:wrong"), false, "c", "e", {{"a", 1}});
    // The database is made before the document, so wrong credentials already fail at that step.
    EXPECT_EQ(refused.error, "the collection could not be made: HTTP/1.1 401");
    for (const LogLine& line : world.log().Lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

TEST_F(CouchDocumentStoreTest, CredentialsAreNeverSentInClearToAnotherMachine) {
    constexpr const char* kRefused = "the store's credentials go only to an https address or to this machine";
    struct Case {
        const char* url;
        bool refused;
    };
    // The host is judged as a whole: 127.0.0.1.example.com merely begins like this machine's
    // address. Upper case and the bracketed IPv6 loopback count as this machine, and https may go
    // anywhere.
    const Case cases[] = {
        {"http://couch.example.com:5984", true},
        {"http://127.0.0.1.example.com", true},
        {"http://writer@example.com", true},
        {"https://127.0.0.1:1", false},  // nothing listens there: it fails, but it was tried
        {"HTTP://LOCALHOST:1", false},
        {"http://[::1]:1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto store = Store(c.url, "writer:s3cret-pw");
        const DocumentWriteResult w = Write(*store, false, "c", "d", {{"a", 1}});
        const DocumentSnapshot s = Read(*store, "c", "d");
        // Both kinds of case end in an error, so the exact text is what tells a refusal from a
        // connection that was tried and failed.
        EXPECT_EQ(w.error == kRefused, c.refused) << w.error;
        EXPECT_EQ(s.error == kRefused, c.refused) << s.error;
        EXPECT_FALSE(w.ok());
    }
}

TEST_F(CouchDocumentStoreTest, AServerThatIsDownOrNeverAnswersFailsEveryOperation) {
    // Down: a port that was just given up.
    test::LocalServer gone;
    ASSERT_TRUE(gone.Start());
    const std::string downUrl = gone.Url("");
    gone.Stop();
    // Never answers in time: each request sleeps past the store's half-second timeout.
    test::LocalServer slow;
    slow.server.Get(".*", [](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    });
    slow.server.Put(".*", [](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    });
    ASSERT_TRUE(slow.Start());
    for (const std::string& url : {downUrl, slow.Url("")}) {
        SCOPED_TRACE(url);
        auto store = Store(url);
        const DocumentSnapshot s = Read(*store, "c", "d");
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.exists);
        const DocumentWriteResult w = Write(*store, false, "c", "d", {{"a", 1}});
        // Only the beginning is compared, because the reason after it depends on how the request
        // failed.
        EXPECT_EQ(w.error.rfind("the collection could not be made: ", 0), 0u) << w.error;
    }
}

TEST_F(CouchDocumentStoreTest, FieldNamesCouchDbKeepsForItselfAreRefused) {
    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    auto store = Store(couch.Url());
    // Names such as _rev carry CouchDB's own bookkeeping. The refusal comes before any request, as
    // the empty request list below shows.
    EXPECT_EQ(Write(*store, false, "c", "d", {{"_rev", "9-zzz"}}).error, "the field name '_rev' cannot be stored");
    EXPECT_TRUE(couch.Requests().empty());
}

TEST_F(CouchDocumentStoreTest, TheDefaultInstanceIsOffWithOneLogLineUntilAnAddressIsSet) {
    // SetUp has reset the settings, so no address is set at this point.
    std::shared_ptr<DocumentStore> off = DocumentStore::DefaultInstance();
    EXPECT_TRUE(off->off());
    EXPECT_EQ(DocumentStore::DefaultInstance(), off) << "the same instance while the settings stay";
    // Counted after two calls, so asking again for the instance must not repeat the line.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "The document store is off: the setting 'feedback.storeUrl' is not set"), 1);
    // A store that is off still answers through a continuation, so callers need no special case
    // for it.
    const DocumentWriteResult w = Write(*off, false, "c", "d", {{"a", 1}});
    EXPECT_EQ(w.error, "the document store is off");
    EXPECT_FALSE(Read(*off, "c", "d").ok());

    test::CouchLikeServer couch;
    ASSERT_TRUE(couch.Start());
    // The changed address takes effect at the next call of DefaultInstance; `off` keeps the old
    // instance.
    ServiceSettings::Override("feedback.storeUrl", couch.Url());
    std::shared_ptr<DocumentStore> on = DocumentStore::DefaultInstance();
    EXPECT_FALSE(on->off());
    std::optional<DocumentWriteResult> result;
    on->Collection("c").Document("d").SetAsync({{"a", 1}}, [&](const DocumentWriteResult& r) { result = r; });
    // Ends the test when no answer came, since the lines below read the optional.
    ASSERT_TRUE(StepUntil(world, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(couch.Databases().at("skyfire_c").at("d").at("a"), 1);
}

}  // namespace
}  // namespace sf
