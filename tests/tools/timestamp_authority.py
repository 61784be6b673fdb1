#!/usr/bin/env python3
"""A throwaway RFC 3161 time-stamp authority on 127.0.0.1 for the signing check: answers
each POSTed time-stamp query with `openssl ts -reply` and the given certificate and key.
Prints "port <n>" once it listens; ends on SIGTERM.
Usage: timestamp_authority.py <openssl config> <certificate> <key>"""
import http.server
import subprocess
import sys
import tempfile

config, certificate, key = sys.argv[1:4]


class Authority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.NamedTemporaryFile() as request:
            request.write(query)
            request.flush()
            reply = subprocess.run(
                ["openssl", "ts", "-reply", "-config", config, "-queryfile", request.name,
                 "-signer", certificate, "-inkey", key],
                capture_output=True)
        if reply.returncode != 0:
            self.send_error(500, reply.stderr.decode(errors="replace"))
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply.stdout)))
        self.end_headers()
        self.wfile.write(reply.stdout)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Authority)
print("port", server.server_address[1], flush=True)
server.serve_forever()
