// Names the certificate problem ("?problem=<number>", the engine's error number without its
// sign) and the host of the address after "#", as plain text. "Continue" asks the browser,
// which asks the user once more before it lets this run through to the site.
(function () {
  var problems = {
    "200": "The certificate was made out for another site.",
    "201": "The certificate has expired or is not valid yet.",
    "202": "The certificate was not issued by an authority this computer trusts.",
    "203": "The certificate contains errors.",
    "206": "The certificate has been revoked.",
    "207": "The certificate is not valid.",
    "208": "The certificate is signed with a weak method.",
    "211": "The certificate has a weak key."
  };
  var match = /[?&]problem=(\d+)/.exec(String(window.location.search));
  var problem = match && problems[match[1]];
  if (problem) document.getElementById("problem").textContent = problem;

  function failedAddress() {
    var href = String(window.location.href);
    var hash = href.indexOf("#");
    return hash < 0 ? "" : href.substring(hash + 1);
  }
  try {
    var host = new URL(decodeURI(failedAddress())).host;
    if (host) document.getElementById("failed-host").textContent = host;
  } catch (e) {
    // No address to name: the general words stay.
  }
  document.getElementById("continue").addEventListener("click", function (event) {
    event.preventDefault();
    if (window.external && window.external.command) {
      window.external.command("certcontinue", failedAddress(), "");
    }
  });
})();
