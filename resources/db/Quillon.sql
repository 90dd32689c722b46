-- The user database as it ships. The program never creates tables: it copies this database
-- into the per-user folder and works on the copy. Ids come from AUTOINCREMENT so that the id
-- of a removed project is never given to a new one, whose settings rows it would otherwise
-- inherit. Times are written as ISO 8601 in UTC, which QDateTime reads back exactly.

CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    truename TEXT NOT NULL DEFAULT '',
    sex INTEGER NOT NULL DEFAULT 0,
    mobilephone TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    autosave INTEGER NOT NULL DEFAULT 1,
    autosave_interval INTEGER NOT NULL DEFAULT 10,
    creation_time TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);

-- secret_key holds a salted hash of the project's key, or '' for a project without one.
CREATE TABLE projects (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    user_id INTEGER NOT NULL,
    data_path TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT '',
    secret_key TEXT NOT NULL DEFAULT '',
    creation_time TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);

-- One row per user and project in each of the six define tables.

CREATE TABLE displays (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    start_time INTEGER NOT NULL DEFAULT 0,
    end_time INTEGER NOT NULL DEFAULT 2000,
    timeline_interval INTEGER NOT NULL DEFAULT 200,
    negative_polarity INTEGER NOT NULL DEFAULT 0,
    enable_agc INTEGER NOT NULL DEFAULT 1,
    agc_window_length INTEGER NOT NULL DEFAULT 800,
    amplitude_gain REAL NOT NULL DEFAULT 1.0,
    truncated INTEGER NOT NULL DEFAULT 1,
    bulk_step INTEGER NOT NULL DEFAULT 1,
    tuning_step INTEGER NOT NULL DEFAULT 1,
    trace_number_per_screen INTEGER NOT NULL DEFAULT 300,
    aligning_time INTEGER NOT NULL DEFAULT 400,
    overlap_number INTEGER NOT NULL DEFAULT 0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE fitdisplays (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    pick_style INTEGER NOT NULL DEFAULT 0,
    pick_sensitivity INTEGER NOT NULL DEFAULT 16,
    pick_editable INTEGER NOT NULL DEFAULT 0,
    edit_errorfb_only INTEGER NOT NULL DEFAULT 0,
    lvl_delay_time INTEGER NOT NULL DEFAULT 1,
    flatten_out INTEGER NOT NULL DEFAULT 1,
    display_fittingfb_time INTEGER NOT NULL DEFAULT 0,
    errorfb_selection INTEGER NOT NULL DEFAULT 0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE fitfbs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    grid_x INTEGER NOT NULL DEFAULT 50,
    grid_y INTEGER NOT NULL DEFAULT 50,
    iter_num INTEGER NOT NULL DEFAULT 16,
    con_index REAL NOT NULL DEFAULT 1.0,
    err_index REAL NOT NULL DEFAULT 6.0,
    err_lower INTEGER NOT NULL DEFAULT 30,
    err_upper INTEGER NOT NULL DEFAULT 0,
    lvl_velocity INTEGER NOT NULL DEFAULT 1000,
    grpline_th REAL NOT NULL DEFAULT 100.0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE pickfbs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    polarity INTEGER NOT NULL DEFAULT 1,
    prol INTEGER NOT NULL DEFAULT 3000,
    qwin INTEGER NOT NULL DEFAULT 100,
    bwin INTEGER NOT NULL DEFAULT 200,
    shots INTEGER NOT NULL DEFAULT 0,
    shot_step INTEGER NOT NULL DEFAULT 1,
    minoff INTEGER NOT NULL DEFAULT 500,
    maxoff INTEGER NOT NULL DEFAULT 1500,
    amp_th REAL NOT NULL DEFAULT 0.6,
    snr_th REAL NOT NULL DEFAULT 10.0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE outputs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ffid_index INTEGER NOT NULL DEFAULT 0,
    channel_no_index INTEGER NOT NULL DEFAULT 0,
    offset_index INTEGER NOT NULL DEFAULT 0,
    fb_index INTEGER NOT NULL DEFAULT 0,
    source_x_index INTEGER NOT NULL DEFAULT 0,
    source_y_index INTEGER NOT NULL DEFAULT 0,
    group_x_index INTEGER NOT NULL DEFAULT 0,
    group_y_index INTEGER NOT NULL DEFAULT 0,
    source_elev_index INTEGER NOT NULL DEFAULT 0,
    group_elev_index INTEGER NOT NULL DEFAULT 0,
    source_depth_index INTEGER NOT NULL DEFAULT 0,
    source_line_index INTEGER NOT NULL DEFAULT 0,
    source_stat_index INTEGER NOT NULL DEFAULT 0,
    group_line_index INTEGER NOT NULL DEFAULT 0,
    group_stat_index INTEGER NOT NULL DEFAULT 0,
    ffid_selected INTEGER NOT NULL DEFAULT 0,
    channel_no_selected INTEGER NOT NULL DEFAULT 0,
    offset_selected INTEGER NOT NULL DEFAULT 0,
    fb_selected INTEGER NOT NULL DEFAULT 0,
    source_x_selected INTEGER NOT NULL DEFAULT 0,
    source_y_selected INTEGER NOT NULL DEFAULT 0,
    group_x_selected INTEGER NOT NULL DEFAULT 0,
    group_y_selected INTEGER NOT NULL DEFAULT 0,
    source_elev_selected INTEGER NOT NULL DEFAULT 0,
    group_elev_selected INTEGER NOT NULL DEFAULT 0,
    source_depth_selected INTEGER NOT NULL DEFAULT 0,
    source_line_selected INTEGER NOT NULL DEFAULT 0,
    source_stat_selected INTEGER NOT NULL DEFAULT 0,
    group_line_selected INTEGER NOT NULL DEFAULT 0,
    group_stat_selected INTEGER NOT NULL DEFAULT 0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE traceheaders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ffid_pos INTEGER NOT NULL DEFAULT 9,
    channel_no_pos INTEGER NOT NULL DEFAULT 13,
    offset_pos INTEGER NOT NULL DEFAULT 37,
    group_elev_pos INTEGER NOT NULL DEFAULT 41,
    source_elev_pos INTEGER NOT NULL DEFAULT 45,
    source_depth_pos INTEGER NOT NULL DEFAULT 49,
    source_x_pos INTEGER NOT NULL DEFAULT 73,
    source_y_pos INTEGER NOT NULL DEFAULT 77,
    group_x_pos INTEGER NOT NULL DEFAULT 81,
    group_y_pos INTEGER NOT NULL DEFAULT 85,
    source_line_pos INTEGER NOT NULL DEFAULT 181,
    source_stat_pos INTEGER NOT NULL DEFAULT 185,
    group_line_pos INTEGER NOT NULL DEFAULT 189,
    group_stat_pos INTEGER NOT NULL DEFAULT 193,
    coor_scalar_pos INTEGER NOT NULL DEFAULT 71,
    ffid_bytes INTEGER NOT NULL DEFAULT 4,
    channel_no_bytes INTEGER NOT NULL DEFAULT 4,
    offset_bytes INTEGER NOT NULL DEFAULT 4,
    group_elev_bytes INTEGER NOT NULL DEFAULT 4,
    source_elev_bytes INTEGER NOT NULL DEFAULT 4,
    source_depth_bytes INTEGER NOT NULL DEFAULT 4,
    source_x_bytes INTEGER NOT NULL DEFAULT 4,
    source_y_bytes INTEGER NOT NULL DEFAULT 4,
    group_x_bytes INTEGER NOT NULL DEFAULT 4,
    group_y_bytes INTEGER NOT NULL DEFAULT 4,
    source_line_bytes INTEGER NOT NULL DEFAULT 4,
    source_stat_bytes INTEGER NOT NULL DEFAULT 4,
    group_line_bytes INTEGER NOT NULL DEFAULT 4,
    group_stat_bytes INTEGER NOT NULL DEFAULT 4,
    coor_scalar_bytes INTEGER NOT NULL DEFAULT 2,
    scalar_coord_enabled INTEGER NOT NULL DEFAULT 0,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

-- Named values. value has no declared type, so each value keeps the type it was bound with
-- (integer, real, text or blob).

CREATE TABLE global_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    value
);

CREATE TABLE project_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    project_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    value
);

INSERT INTO users (name, truename, autosave, autosave_interval) VALUES ('user', '', 1, 10);
