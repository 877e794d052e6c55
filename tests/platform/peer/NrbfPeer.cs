// A .NET peer for the binary formatter's tests: it reads graphs written by Kel with the runtime's
// own BinaryFormatter and writes graphs for Kel to read. Built into an assembly named "Kel".
//   NrbfPeer read GRAPH DUMP   reads GRAPH and writes its members as text to DUMP
//   NrbfPeer write GRAPH       writes the shared sample to GRAPH
//   NrbfPeer chain GRAPH N     writes a chain of N TestChild records (ids 0..N-1, the last named)
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;


namespace Kel {

public enum Mood { Calm = 0, Angry = 1, Sleepy = 7 }

[Serializable]
public struct TestLeaf {
    public int objectID;
    public string data;
    public TestLeaf(int id, string text) { objectID = id; data = text; }
}

[Serializable]
public class TestChild {
    public int id;
    public string name;
    public Mood mood;
    public TestChild next;
}

[Serializable]
public class TestSample {
    public bool flag;
    public int count;
    public long big;
    public float ratio;
    public double precise;
    public string label;
    public string empty;
    public Mood mood;
    public TestLeaf leaf;
    public TestChild child;
    public TestChild sameChild;
    public List<TestChild> children;
    public List<TestLeaf> leaves;
    public List<int> numbers;
    public List<string> names;
    public List<bool> switches;
    public List<double> nothing;
    public int[] ids;
    public string[] words;
    public float[] weights;
    public long[] stamps;
}

public static class NrbfPeer {
    static float FromBits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    static TestSample MakeSample() {
        var shared = new TestChild { id = 9, name = "shared", mood = Mood.Angry };
        var other = new TestChild { id = 10, next = shared };
        return new TestSample {
            flag = true, count = -123456, big = long.MinValue + 7, ratio = FromBits(0x3dcccccd),
            precise = -1.0 / 3.0, label = "Caf\u00e9 | *COLON* : \u20ac", empty = "", mood = Mood.Sleepy,
            leaf = new TestLeaf(42, "leaf data"), child = shared, sameChild = shared,
            children = new List<TestChild> { other, null, shared, other, new TestChild() },
            leaves = new List<TestLeaf> { new TestLeaf(1, "a"), new TestLeaf(2, null), new TestLeaf(3, "") },
            numbers = new List<int> { 1, -2, 2147483647 },
            names = new List<string> { "x", null, "", "x" },
            switches = new List<bool>(), nothing = null,
            ids = new[] { 5, 6, 7 }, words = new[] { "one", null, "shared" },
            weights = new[] { FromBits(0x80000000), FromBits(1), FromBits(0x7f800000), FromBits(0x7fc00000),
                              FromBits(0x7f7fffff), FromBits(0x4b800000) },
            stamps = new long[0],
        };
    }

    static string Text(object v) {
        if (v == null) return "null";
        if (v is string) return "\"" + (string)v + "\"";
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is int) return ((int)v).ToString();
        if (v is long) return ((long)v).ToString() + "L";
        if (v is float) return "f" + BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
        if (v is double) return "d" + BitConverter.ToUInt64(BitConverter.GetBytes((double)v), 0).ToString("x16");
        if (v is Mood) return "Kel.Mood:" + (int)(Mood)v;
        if (v is TestLeaf || v is TestChild || v is TestSample) return "{" + Dump(v) + "}";
        var list = v as System.Collections.IEnumerable;
        var sb = new StringBuilder("[");
        foreach (var item in list) sb.Append(Text(item)).Append(",");
        return sb.Append("]").ToString();
    }

    // The same text as the C++ tests' dump: each member in declaration order.
    static string Dump(object record) {
        var sb = new StringBuilder(record.GetType().FullName + ":");
        foreach (var f in record.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            sb.Append(f.Name).Append("=").Append(Text(f.GetValue(record))).Append(";");
        return sb.ToString();
    }

    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args.Length == 3 && args[0] == "read") {
            object graph;
            using (var stream = File.OpenRead(args[1])) graph = formatter.Deserialize(stream);
            var sample = graph as TestSample;
            // Shared records must come back as one object.
            if (sample != null && !ReferenceEquals(sample.child, sample.sameChild)) return 3;
            File.WriteAllText(args[2], Dump(graph), new UTF8Encoding(false));
            return 0;
        }
        if (args.Length == 2 && args[0] == "write") {
            using (var stream = File.Create(args[1])) formatter.Serialize(stream, MakeSample());
            return 0;
        }
        if (args.Length == 3 && args[0] == "chain") {
            int length = int.Parse(args[2]);
            var first = new TestChild();
            var last = first;
            for (int k = 1; k < length; ++k) {
                last.next = new TestChild { id = k };
                last = last.next;
            }
            last.name = "far end";
            using (var stream = File.Create(args[1])) formatter.Serialize(stream, first);
            return 0;
        }
        Console.Error.WriteLine("usage: NrbfPeer read GRAPH DUMP | write GRAPH | chain GRAPH N");
        return 2;
    }
}

} // namespace Kel
