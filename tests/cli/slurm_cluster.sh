# A one-node Slurm cluster of throw-away daemons, for the tests and the
# benchmarks of the job-array recipe (sourced, bash).
#   slurm_cluster_start WORK   starts munged, slurmctld and slurmd with their
#                              configuration, keys, sockets and logs in WORK
#                              and waits for the node to be idle; exports
#                              SLURM_CONF. Returns 77 with the reason on
#                              stderr when Slurm cannot start here.
#   slurm_cluster_stop         stops every daemon it started (safe to call
#                              twice, and before anything started).
#   slurm_cluster_wait SECONDS waits until no job is left in the queue;
#                              1 when they are still there after SECONDS.
# Needs root for slurmd (it starts the jobs as their users).

slurm_cluster_pids=()

slurm_cluster_log_tail() {  # the last lines of the daemons' logs
  local log
  for log in "$slurm_cluster_work"/*.log; do
    [ -s "$log" ] && { echo "--- $log"; tail -n 15 "$log"; }
  done
}

slurm_cluster_stop() {
  local pid jobs
  # The jobs still queued or running first, while the daemons can end them.
  if [ ${#slurm_cluster_pids[@]} -gt 1 ]; then
    jobs=$(squeue -h -o '%A' 2>/dev/null || true)
    # shellcheck disable=SC2086
    [ -n "$jobs" ] && { scancel $jobs 2>/dev/null || true; slurm_cluster_wait 10 || true; }
  fi
  for pid in "${slurm_cluster_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${slurm_cluster_pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  slurm_cluster_pids=()
}

slurm_cluster_skip() {
  echo "SKIP: Slurm cannot start on this machine: $*" >&2
  slurm_cluster_log_tail >&2
  slurm_cluster_stop
  return 77
}

# A TCP port nobody listens on, from a range of its own per call.
slurm_cluster_free_port() {
  local port
  for _ in $(seq 50); do
    port=$(( 20000 + RANDOM % 20000 ))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  return 1
}

slurm_cluster_start() {
  slurm_cluster_work=$1
  local w=$slurm_cluster_work node cpus ctl_port d_port
  [ "$(id -u)" = 0 ] || { slurm_cluster_skip "slurmd needs root to start jobs"; return 77; }
  mkdir -p "$w/spool/ctld" "$w/spool/d" "$w/munge"
  chmod 700 "$w/munge"
  # A throw-away key, readable by this user alone, as munged demands.
  head -c 1024 /dev/urandom >"$w/munge/munge.key"
  chmod 400 "$w/munge/munge.key"
  munged --force --key-file="$w/munge/munge.key" --socket="$w/munge/munge.socket" \
    --pid-file="$w/munge/munged.pid" --log-file="$w/munged.log" --seed-file="$w/munge/munged.seed" \
    2>>"$w/munged.log" || { slurm_cluster_skip "munged did not start"; return 77; }
  # munged forks; its pid file names the daemon.
  for _ in $(seq 50); do [ -s "$w/munge/munged.pid" ] && break; sleep 0.1; done
  [ -s "$w/munge/munged.pid" ] || { slurm_cluster_skip "munged wrote no pid file"; return 77; }
  slurm_cluster_pids+=("$(cat "$w/munge/munged.pid")")

  node=$(hostname -s)
  cpus=$(nproc)
  ctl_port=$(slurm_cluster_free_port) && d_port=$(slurm_cluster_free_port) ||
    { slurm_cluster_skip "no free TCP port"; return 77; }
  cat >"$w/slurm.conf" <<END
ClusterName=kellerix-test
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$ctl_port
SlurmdPort=$d_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$w/munge/munge.socket
StateSaveLocation=$w/spool/ctld
SlurmdSpoolDir=$w/spool/d
SlurmctldPidFile=$w/slurmctld.pid
SlurmdPidFile=$w/slurmd.pid
SlurmctldLogFile=$w/slurmctld.log
SlurmdLogFile=$w/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MinJobAge=300
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=study Nodes=$node Default=YES MaxTime=INFINITE State=UP
END
  export SLURM_CONF="$w/slurm.conf"
  slurmctld -D -i -f "$SLURM_CONF" >>"$w/slurmctld.log" 2>&1 &
  slurm_cluster_pids+=("$!")
  slurmd -D -f "$SLURM_CONF" >>"$w/slurmd.log" 2>&1 &
  slurm_cluster_pids+=("$!")
  local state=""
  for _ in $(seq 300); do
    state=$(sinfo -h -n "$node" -o '%t' 2>/dev/null || true)
    [ "$state" = idle ] && return 0
    for pid in "${slurm_cluster_pids[@]}"; do
      kill -0 "$pid" 2>/dev/null || { slurm_cluster_skip "a daemon ended while starting (state '$state')"; return 77; }
    done
    sleep 0.1
  done
  slurm_cluster_skip "the node is '$state', not idle, after 30 s"
  return 77
}

slurm_cluster_wait() {
  local seconds=$1 queue
  for _ in $(seq $(( seconds * 10 ))); do
    queue=$(squeue -h -o '%i' 2>/dev/null) || return 1
    [ -z "$queue" ] && return 0
    sleep 0.1
  done
  return 1
}
