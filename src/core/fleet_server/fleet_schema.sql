-- The fleet office's log store for tavoground, layout version 1.
-- Run once per database by its owner: tavoground-cli fleet init-server --server URL
-- (the program runs this file in one transaction; psql -1 -f runs it the same way).
--
-- Aircraft leads every key, so the tables can be partitioned by aircraft, or distributed
-- by it in a sharded PostgreSQL, without a new layout.

CREATE SCHEMA tavo_fleet;

-- The layout version; a program refuses a store newer than the layouts it knows.
CREATE TABLE tavo_fleet.schema_version (version integer NOT NULL);
INSERT INTO tavo_fleet.schema_version VALUES (1);

-- Every log once, keyed by aircraft, kind (0 data .. 5 setup) and the SHA-256 of its bytes,
-- with the bytes exactly as the unit gave them, the decoded fields that the charts and the
-- fleet overview read, and when and by which laptop it was first stored.
-- Texts compare byte by byte (ISO times sort as times).
CREATE TABLE tavo_fleet.log (
  aircraft text COLLATE "C" NOT NULL,
  kind smallint NOT NULL CHECK (kind BETWEEN 0 AND 5),
  digest bytea NOT NULL,
  bytes bytea NOT NULL,
  recorded_at text COLLATE "C",     -- the log's own time, ISO 8601; null when it holds no valid date
  source text NOT NULL,             -- the file it came from on the laptop
  downloaded_at text NOT NULL,      -- when that file was downloaded, ISO 8601 UTC
  first_stored_at timestamptz NOT NULL DEFAULT now(),
  first_stored_by text NOT NULL,    -- the laptop that stored it first
  stored_order bigint GENERATED ALWAYS AS IDENTITY,
  engine_side smallint,             -- trend logs: 0 left, else right
  engine_serial text,
  engine_tso_hours double precision,
  ng_margin double precision,
  egt_margin double precision,
  exceedance_type smallint,         -- exceedance logs
  exceedance_peak double precision,
  PRIMARY KEY (aircraft, kind, digest));
-- In the readers' order (logs without a valid date first), so that an aircraft's logs of a
-- kind, or its newest ones, are read along the index without a sort.
CREATE INDEX log_by_time ON tavo_fleet.log (aircraft, kind, recorded_at NULLS FIRST, stored_order);

-- The logs each push added, per aircraft and kind: the fleet overview sums these few rows
-- instead of counting millions of logs.
CREATE TABLE tavo_fleet.log_count (
  aircraft text COLLATE "C" NOT NULL,
  kind smallint NOT NULL,
  added integer NOT NULL,
  pushed_at timestamptz NOT NULL DEFAULT now());
CREATE INDEX log_count_by_aircraft ON tavo_fleet.log_count (aircraft, kind);

-- The downloads: one row per downloaded log file of a laptop, with the logs of each kind it
-- brought that the laptop did not hold before.
CREATE TABLE tavo_fleet.download (
  aircraft text COLLATE "C" NOT NULL,
  laptop text NOT NULL,
  downloaded_at text COLLATE "C" NOT NULL,
  source text NOT NULL,
  data_logs integer NOT NULL,
  exceedance_logs integer NOT NULL,
  fault_logs integer NOT NULL,
  trend_logs integer NOT NULL,
  cumulative_logs integer NOT NULL,
  setup_logs integer NOT NULL,
  pushed_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (aircraft, laptop, downloaded_at, source));
CREATE INDEX download_by_time ON tavo_fleet.download (aircraft, downloaded_at);

-- The planner's statistics of the fleet tables, refreshed by a push that stored many logs:
-- read at once after a bulk load, without them, the overview and trend queries sort where they
-- would read along the index. Only the tables' owner may ANALYZE, hence the owner's function.
CREATE FUNCTION tavo_fleet.refresh_statistics() RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
  AS 'ANALYZE tavo_fleet.log, tavo_fleet.log_count, tavo_fleet.download';
REVOKE ALL ON FUNCTION tavo_fleet.refresh_statistics() FROM PUBLIC;

-- Two roles, given to login roles by the server's owner: the laptops store logs and
-- downloads and read them, never change or remove them; the office only reads.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tavo_laptop') THEN
    CREATE ROLE tavo_laptop NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tavo_office') THEN
    CREATE ROLE tavo_office NOLOGIN;
  END IF;
  EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO tavo_laptop', current_database());
  EXECUTE format('GRANT CONNECT ON DATABASE %I TO tavo_office', current_database());
END
$$;
GRANT USAGE ON SCHEMA tavo_fleet TO tavo_laptop, tavo_office;
GRANT SELECT ON ALL TABLES IN SCHEMA tavo_fleet TO tavo_laptop, tavo_office;
GRANT INSERT ON tavo_fleet.log, tavo_fleet.log_count, tavo_fleet.download TO tavo_laptop;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA tavo_fleet TO tavo_laptop;
GRANT EXECUTE ON FUNCTION tavo_fleet.refresh_statistics() TO tavo_laptop;
