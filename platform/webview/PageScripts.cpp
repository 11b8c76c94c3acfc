/*
 * Installs two scripts that together give trusted documents their "external" object. The one in
 * the page's world turns each call into a document event carrying JSON text; the one in the
 * application world hears it, adds the document's address and passes it over the web channel. The
 * two worlds share the document but not their variables, so the event is their only link. Calls
 * made before the channel is ready are queued and sent in order once it is.
 */
#include "platform/webview/PageScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace tw::platform {

namespace {

// Runs where page scripts cannot reach: forwards what the page's "external" asks for,
// together with the address of the document it really came from.
const char* const kBridgeJs = R"(
(function () {
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var calls = [];
  var bridge = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.external;
    calls.forEach(function (c) { c(); });
    calls = [];
  });
  document.addEventListener('tidewake-external', function (event) {
    var call;
    try { call = JSON.parse(String(event.detail)); } catch (e) { return; }
    var where = String(location.href);
    var send = function () {
      if (call.name === 'addbookmark') {
        bridge.addbookmark(where, String(call.args[0]), String(call.args[1]));
      } else {
        bridge.command(where, String(call.name), String(call.args[0]), String(call.args[1]));
      }
    };
    if (bridge) send(); else calls.push(send);
  });
})();
)";

// The page's own "external", made only in documents of a trusted origin.
const char* const kExternalJs = R"(
(function () {
  // The same key as originKey.
  var scheme = String(location.protocol).toLowerCase();
  var port = location.port || (scheme === 'https:' ? '443' : scheme === 'http:' ? '80' : '');
  if (TRUSTED.indexOf(scheme + '//' + String(location.hostname).toLowerCase() + ':' + port) < 0) return;
  function ask(name, args) {
    document.dispatchEvent(new CustomEvent('tidewake-external',
        { detail: JSON.stringify({ name: name, args: [String(args[0] || ''), String(args[1] || '')] }) }));
  }
  window.external = {
    addbookmark: function (address, title) { ask('addbookmark', [address, title]); },
    AddFavorite: function (address, title) { ask('addbookmark', [address, title]); },
    command: function (name, a, b) { ask(String(name), [a, b]); }
  };
})();
)";

QWebEngineScript script(const QString& name, const QString& source, quint32 world) {
    QWebEngineScript s;
    s.setName(name);
    s.setSourceCode(source);
    s.setWorldId(world);
    // Injection at document creation puts the objects in place before the page's own scripts run.
    // Only the main frame gets them.
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setRunsOnSubFrames(false);
    return s;
}

}  // namespace

QString PageScripts::originKey(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const int fallback = scheme == QLatin1String("https")  ? 443
                         : scheme == QLatin1String("http") ? 80
                                                           : -1;
    const int port = url.port(fallback);
    return scheme + QStringLiteral("://") + url.host().toLower() + ':' +
           (port < 0 ? QString() : QString::number(port));
}

void PageScripts::install(QWebEnginePage* page, const QStringList& trustedOrigins) {
    QWebEngineScriptCollection& scripts = page->scripts();
    for (const QString& name :
         {QStringLiteral("tidewake-bridge"), QStringLiteral("tidewake-external")}) {
        // Removing the earlier pair lets install run again with a new list of origins without
        // doubling the scripts. Documents already loaded keep what they were given.
        for (const QWebEngineScript& old : scripts.find(name)) scripts.remove(old);
    }
    // Read once for every view of the process.
    static const QString bridgeSource = [] {
        QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        // The initializer runs once, so a failed read is remembered as an empty source and no view
        // gets the bridge in this run.
        if (!channelJs.open(QIODevice::ReadOnly)) return QString();
        // The channel library goes first because the bridge code uses its QWebChannel as soon as
        // it runs.
        return QString::fromUtf8(channelJs.readAll()) + QString::fromLatin1(kBridgeJs);
    }();
    if (!bridgeSource.isEmpty()) {
        scripts.insert(script(QStringLiteral("tidewake-bridge"), bridgeSource,
                              QWebEngineScript::ApplicationWorld));
    }
    // A compact JSON array is also a valid JavaScript array, so it can stand in the source in
    // place of the word TRUSTED. An empty list becomes [], in which no origin is found, and no
    // document gets the object.
    const QString trusted = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(trustedOrigins)).toJson(QJsonDocument::Compact));
    scripts.insert(
        script(QStringLiteral("tidewake-external"),
               QString::fromLatin1(kExternalJs).replace(QStringLiteral("TRUSTED"), trusted),
               QWebEngineScript::MainWorld));
}

}  // namespace tw::platform
